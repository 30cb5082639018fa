#pragma once

#include "model/Font.h"
#include "objects/rtf/RichDocument.h"

#include <QTextDocument>

namespace vl {

// Lays the read document into Qt's text document: paragraphs with their alignment, indents and
// spacing, runs with their fonts, sizes, styles and colours, bulleted items as a list. The
// control's font and alignment stand in where the document says nothing.
void FillTextDocument(QTextDocument& document, const TRichDocument& rich, const TFont& font,
                      uint8_t alignment);

} // namespace vl
