#pragma once

// The rich text editor edits a Qt text document; these carry our document in and out of it
// exactly: sizes in points (half-points stay whole), indents in twips through pixels at 96 dpi,
// and only what a run states (a run without font, size or colour stays without one).

#include "objects/rtf/RichDocument.h"

class QTextDocument;

namespace vl {

void RichToEditor(QTextDocument& document, const TRichDocument& rich);
TRichDocument EditorToRich(const QTextDocument& document);

} // namespace vl
