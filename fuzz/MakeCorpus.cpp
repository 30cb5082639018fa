// Writes the starting corpora of the fuzz targets with the real writers, so that every starting
// input is a valid input and the fuzzers start deep inside the formats: fuzz_corpus <corpus
// folder>.
#include "designer/actions/ActionEdit.h"
#include "designer/actions/EditorLists.h"
#include "designer/edit/ObjectClipboard.h"
#include "designer/edit/TemplateFiles.h"
#include "gfx/PictureSamples.h"
#include "gfx/Pictures.h"
#include "model/AuObject.h"
#include "model/FormStream.h"
#include "model/ObjectStream.h"
#include "model/Project.h"
#include "model/Routine.h"
#include "model/Utf16.h"
#include "objects/rtf/RtfReader.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tiff.h>
#include <vector>

using namespace vl;
namespace fs = std::filesystem;

namespace {

// Cleared by any failing Check and never set back, so main returns 1 if even one step failed and 0
// only when every step held.
bool gOk = true;

// Reports the failed step on stderr and records it, but does not stop, so one run lists every step
// that failed.
void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_corpus: %s failed\n", what);
        gOk = false;
    }
}

// Pictures stay encoded, so a recognisable head and a few bytes are all a starting input needs.
TPicture MakePicture(const char16_t* kind, std::vector<uint8_t> head, size_t size) {
    // Pads the head with 0x5A filler up to size bytes; e.g. the 8-byte PNG head becomes 40 bytes.
    // A head longer than size would be cut, but every head here is shorter.
    head.resize(size, 0x5A);
    return TPicture{kind, std::move(head)};
}

TPicture Png() {
    // The eight-byte PNG signature, then filler; nothing past it decodes, which is enough where a
    // picture is only stored.
    return MakePicture(kPicturePng, {0x89, 'P', 'N', 'G', 13, 10, 26, 10}, 40);
}
TPicture Jpeg() {
    return MakePicture(kPictureJpeg, {0xFF, 0xD8, 0xFF, 0xE0}, 48);
}
TPicture Bitmap() {
    return MakePicture(kPictureBitmap, {'B', 'M'}, 30);
}
TPicture Icon() {
    // Six header bytes, then filler to 22 bytes.
    return MakePicture(kPictureIcon, {0, 0, 1, 0, 1, 0}, 22);
}
TPicture Gif() {
    return MakePicture(kPictureGif, {'G', 'I', 'F', '8', '9', 'a'}, 26);
}

// Appends a new action to list and returns it, so callers can set further fields or nest actions
// in its Actions1 and Actions2 in the same statement.
TAuAction& AddAction(TAuActions& list, TCommandType command, std::u16string param1 = {},
                     std::u16string param2 = {}) {
    TAuAction& a = list.Add();
    a.Command = command;
    a.Param1 = std::move(param1);
    a.Param2 = std::move(param2);
    return a;
}

// A menu item keeps its click actions as text in Hint rather than as a list. A failed encoding is
// reported, but the item is still returned.
std::unique_ptr<TMenuItemData> MenuItem(std::u16string caption, TCommandType command,
                                        std::u16string param) {
    auto item = std::make_unique<TMenuItemData>();
    item->Caption = std::move(caption);
    TAuActions click;
    AddAction(click, command, std::move(param));
    Check(EncodeActionText(u"", click, item->Hint), "encoding a menu item's actions");
    return item;
}

// Every object here is made with default grid settings at the given place, as a child of parent.
TAuObject& Add(TAuObject& parent, TObjectType kind, int x, int y) {
    return CreateAuObject(parent, kind, x, y, TGridSettings{});
}

// std::get throws std::bad_variant_access if the record is of another kind, so use this only on an
// object whose kind was just chosen to match R.
template <class R> R& Record(TAuObject& object) {
    return std::get<R>(object.KindRecord);
}

// Covers nested menus with a shortcut and a bitmap, a popup menu, status panels, form and object
// events, nested action branches, and a picture of each of the five kinds.
void FillMainForm(TFormState& form) {
    form.InitForm(u"Main");
    form.Icon = Icon();
    AddAction(form.OnShowActions, ctPlaySound, u"\\sounds\\open.wav");
    AddAction(form.OnCloseActions, ctStopSound);

    auto file = MenuItem(u"&File", ctOpenRunFile, u"\\setup.exe");
    file->Items.push_back(MenuItem(u"&Install", ctOpenRunFile, u"\\setup.exe"));
    file->Items.push_back(MenuItem(u"E&xit", ctExit, u""));
    file->Items.back()->ShortCut = 0x4000 | 'Q';
    file->Items.back()->Bitmap = Bitmap();
    form.MenuItems.push_back(std::move(file));
    form.MenuItems.push_back(MenuItem(u"&About", ctShowPageModal, u"About"));
    form.StatusPanels.push_back({0, u"Ready", 120});
    form.StatusPanels.push_back({2, u"v1.0", 60});

    TAuObject& root = form.PanelObject;
    // The root panel's record is a TPanelRecord, whose background carries the form's picture and
    // gradient.
    auto& background = Record<TPanelRecord>(root).Background;
    background.Picture = Jpeg();
    background.GradientStyle = gsTopBottom;

    TAuObject& install = Add(root, otImageButton, 20, 20);
    Record<TImageButtonRecord>(install).Image = Png();
    Record<TImageButtonRecord>(install).ImageOver = Png();
    install.Hint = u"Install the product";
    AddAction(install.OnClickActions, ctOpenRunFile, u"\\setup.exe", u"/quiet");
    AddAction(install.OnEnterActions, ctSetObjectText, u"Hint", u"Installs everything");

    TAuObject& ask = Add(root, otStandardButton, 20, 80);
    // A message action with both branches filled, a picture and a font, so the writer runs every
    // optional part of an action.
    TAuAction& question = AddAction(ask.OnClickActions, ctShowMessage, u"Leave now?", u"Exit");
    question.OptionInt = 4;
    question.Picture = Gif();
    // Font is optional and starts empty; emplace gives it a default value before Style is set
    // through it.
    question.Font.emplace();
    question.Font->Style = fsBold | fsItalic;
    AddAction(question.Actions1, ctGoToPage, u"Exit");
    AddAction(question.Actions2, ctSetObjectImage, u"Logo").Picture = Bitmap();

    TAuObject& logo = Add(root, otImage, 300, 20);
    // This name matches the Param1 of the set-image action above. WriteObjects also uses it in
    // this object's file name.
    logo.ObjectName = u"Logo";
    Record<TImageRecord>(logo).Picture = Png();
    logo.PopupMenu = std::make_unique<TAuPopupMenu>();
    logo.PopupMenu->Items.push_back(MenuItem(u"Visit", ctVisitWebsite, u"https://example.org"));
    logo.PopupMenu->Items.push_back(MenuItem(u"Mail", ctSendEmail, u"info@example.org"));

    TAuObject& hint = Add(root, otLabel, 20, 140);
    // Named to match the set-text action on the install button.
    hint.ObjectName = u"Hint";
    Record<TLabelRecord>(hint).Effect.Texture.Picture = Bitmap();
    AddAction(hint.OnDblClickActions, ctBrowse, u"\\docs");

    // A group box with two children, so the object writer recurses below the root.
    TAuObject& group = Add(root, otGroupBox, 20, 200);
    Add(group, otSimpleText, 8, 16);
    TAuObject& shape = Add(group, otShape, 8, 48);
    Record<TShapeRecord>(shape).Picture = Gif();
    AddAction(shape.OnMouseDownActions, ctPlaySound, u"\\sounds\\click.wav");
    AddAction(shape.OnMouseUpActions, ctStopSound);

    TAuObject& tabs = Add(root, otTabNotebook, 300, 200);
    // Tab sheets sit at 0, 0 inside their notebook; each sheet then holds its own child.
    TAuObject& first = Add(tabs, otTabSheet, 0, 0);
    Record<TTabSheetRecord>(first).Icon = Icon();
    Add(first, otMemo, 4, 4);
    TAuObject& second = Add(tabs, otTabSheet, 0, 0);
    TAuObject& rich = Add(second, otRichText, 4, 4);
    const char rtf[] = "{\\rtf1\\ansi Welcome\\par}";
    // sizeof rtf - 1 leaves out the terminating NUL, so Content holds only the RTF text.
    Record<TRichTextRecord>(rich).Content.assign(rtf, rtf + sizeof rtf - 1);

    TAuObject& box = Add(root, otScrollBox, 520, 20);
    Add(box, otBevel, 0, 0);
    Add(root, otSplitter, 0, 0);
    Add(root, otWebBrowser, 520, 200);
    Add(root, otPDFReader, 520, 300);
}

void FillAboutForm(TFormState& form) {
    form.InitForm(u"About");
    // Border and transparency values other than those FillMainForm leaves, so these fields vary
    // across the samples.
    form.BorderStyle = 3;
    form.FormAlpha = 90;
    TAuObject& root = form.PanelObject;
    Record<TPanelRecord>(root).Background.Caption = u"About";
    Add(root, otText, 10, 10);
    Add(root, otBalloon, 10, 60);
    Add(root, otNote, 10, 120);
    Add(root, otMediaPlayer, 200, 10);
    Add(root, otFlashPlayer, 200, 120);
    TAuObject& close = Add(root, otStandardButton, 10, 200);
    AddAction(close.OnClickActions, ctClosePage);
}

// Objects, actions and menu items as deep as the readers accept, one level short of refusal.
void FillDeepForm(TFormState& form) {
    form.InitForm(u"Deep");
    TAuObject* at = &form.PanelObject;
    // Each pass puts a new panel inside the last one, so at ends at the innermost of
    // kMaxNestingDepth nested panels.
    for (int i = 0; i < kMaxNestingDepth; ++i)
        at = &Add(*at, otPanel, 0, 0);
    TAuActions* list = &at->OnClickActions;
    // With kMaxNestingDepth at 3, two show-page actions are nested through Actions1, and the exit
    // below sits at the third level.
    for (int i = 0; i < kMaxNestingDepth - 1; ++i)
        list = &AddAction(*list, ctShowPage, u"Deep").Actions1;
    AddAction(*list, ctExit);
    at->PopupMenu = std::make_unique<TAuPopupMenu>();
    at->PopupMenu->Items.push_back(MenuItem(u"Deep", ctExit, u""));
    TMenuItemData* item = at->PopupMenu->Items.back().get();
    // Below the popup's "Deep" item hang kMaxNestingDepth more items, each the only child of the
    // one before, with no caption or actions.
    for (int i = 0; i < kMaxNestingDepth; ++i) {
        item->Items.push_back(std::make_unique<TMenuItemData>());
        item = item->Items.back().get();
    }
}

void FillExitForm(TFormState& form) {
    form.InitForm(u"Exit");
    form.BorderStyle = 0;
    TAuObject& root = form.PanelObject;
    TAuObject& fade = Add(root, otFadeButton, 10, 10);
    Record<TFadeButtonRecord>(fade).Picture = Jpeg();
    AddAction(fade.OnClickActions, ctExit);
    // The record is reached through the reference Add returns, so the slide show needs no name of
    // its own.
    Record<TSlideShowRecord>(Add(root, otSlideShow, 100, 10)).Folder = u"\\slides";
    // An image button left without pictures, beside the fade button that has one.
    Add(root, otImageButton, 10, 100);
}

// Every painted kind with pictures that decode, for the painter's fuzzer.
void FillPaintForm(TFormState& form) {
    form.InitForm(u"Paint");
    form.Width = 320;
    form.Height = 240;
    // Unlike the filler pictures of MakePicture, this one holds a real PNG: a 6 × 5 image of one
    // colour with a single opaque red pixel at 2, 2. The painter's fuzzer can decode it.
    TPicture png{kPicturePng, {}};
    Bitmap32 image(6, 5, Argb(200, 10, 120, 240));
    image.SetPixel(2, 2, Argb(255, 250, 0, 0));
    Check(EncodePng(image, png.Data), "encoding the painter's picture");
    TAuObject& root = form.PanelObject;
    Record<TPanelRecord>(root).Background.Picture = png;
    Record<TPanelRecord>(root).Background.Caption = u"Back";
    // Thirteen kinds, laid out by the loop below.
    const TObjectType kinds[] = {otShape,    otBalloon,   otNote, otFadeButton, otImageButton,
                                 otImage,    otLabel,     otText, otSimpleText, otBevel,
                                 otGroupBox, otSlideShow, otPanel};
    int i = 0;
    for (TObjectType kind : kinds) {
        // Six objects per row, 40 apart across and 60 apart down; e.g. i = 7 gives 50, 70. At 60
        // wide, neighbours in a row overlap by 20.
        TAuObject& o = Add(root, kind, 10 + 40 * (i % 6), 10 + 60 * (i / 6));
        o.Width = 60;
        o.Height = 50;
        ++i;
        // get_if finds the record that CreateAuObject made for this kind. Kinds with no branch
        // here keep their default record.
        if (auto* r = std::get_if<TShapeRecord>(&o.KindRecord)) {
            r->Picture = png;
            r->Caption = u"Shape";
            r->Gradient = 3;
        } else if (auto* r = std::get_if<TFadeButtonRecord>(&o.KindRecord)) {
            r->Picture = png;
        } else if (auto* r = std::get_if<TImageButtonRecord>(&o.KindRecord)) {
            r->Image = r->ImageOver = png;
        } else if (auto* r = std::get_if<TImageRecord>(&o.KindRecord)) {
            r->Picture = png;
            r->Stretch = true;
        } else if (auto* r = std::get_if<TLabelRecord>(&o.KindRecord)) {
            r->AutoSize = true;
            r->Border = 3;
        } else if (auto* r = std::get_if<TTextRecord>(&o.KindRecord)) {
            r->Text = u"two\r\nlines";
        } else if (auto* r = std::get_if<TNoteRecord>(&o.KindRecord)) {
            r->Caption = u"Note";
        }
    }
}

// Truncates any earlier file of that name. A failed open or write leaves the stream false, which
// Check reports.
void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    Check(bool(out), "writing a starting input");
}

// Reads the whole file as bytes; a file that cannot be opened yields an empty vector.
std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes object to a file of its own, then each child and their children in turn, all under the
// same prefix. An unnamed object takes the name "Panel".
void WriteObjects(const fs::path& dir, TAuObject& object, const std::string& prefix) {
    TMemoryStream stream;
    Check(WriteObject(stream, object), "writing an object");
    // File names are UTF-8 forms of the object names, so a name with a path separator would land
    // in another folder.
    std::string name = prefix + (object.ObjectName.empty() ? "Panel" : ToUtf8(object.ObjectName));
    WriteFile(dir / ("sample-" + name), stream.Bytes());
    for (auto& child : object.Objects)
        WriteObjects(dir, *child, prefix);
}

// A project, its player file and its form bodies and objects as starting inputs of every target.
void WriteProjectSamples(const fs::path& out, TAutoRunProject& project, const std::string& name,
                         std::vector<TFormState*> forms) {
    // The project file is written once and copied as the body target's sample, so both targets
    // start from identical bytes.
    const fs::path projectFile = out / "fuzz_project_file" / ("sample-" + name);
    Check(project.WriteProjectFile(projectFile.string(), ""), "writing the project");
    // overwrite_existing lets the tool run again into a folder already filled, instead of
    // throwing.
    fs::copy_file(projectFile, out / "fuzz_project_body" / ("sample-" + name),
                  fs::copy_options::overwrite_existing);

    // The player block follows the executable's own bytes.
    const fs::path player = out / "fuzz_player_block" / ("sample-" + name);
    // The file starts as sixteen bytes beginning with the ELF magic, so AppendPlayerData has an
    // executable head to follow.
    WriteFile(player, {0x7F, 'E', 'L', 'F', 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Check(project.AppendPlayerData(player.string(), ""), "appending the player block");

    // Every stored form yields a body sample and a paint sample from the bytes StoreFormBody or
    // ResetProject kept. Objects are paired with forms by index, so forms must follow the order of
    // project.Forms.
    for (size_t i = 0; i < project.Forms.size(); ++i) {
        const TFormData& entry = *project.Forms[i];
        std::string form = name + "-" + ToUtf8(entry.FormName);
        WriteFile(out / "fuzz_form_body" / ("sample-" + form), entry.FormInfoData->Bytes());
        WriteFile(out / "fuzz_form_paint" / ("sample-" + form), entry.FormInfoData->Bytes());
        // Only forms given here have object trees to write; a stored form past the end of forms
        // gets body samples alone.
        if (i < forms.size())
            WriteObjects(out / "fuzz_object_record", forms[i]->PanelObject, form + "-");
    }
}

// Templates of both kinds and clipboard blocks of one and of several objects.
void WriteTemplateSamples(const fs::path& out, TFormState& main, TFormState& deep) {
    // The template encoders take an icon or preview bitmap of their fixed sizes, here a single
    // colour each.
    Bitmap32 icon(kObjectIconWidth, kObjectIconHeight, 0xFFFFFFFF);
    Bitmap32 preview(kFormPreviewWidth, kFormPreviewHeight, 0xFF336699);
    std::vector<uint8_t> bytes;
    for (auto& child : main.PanelObject.Objects) {
        Check(EncodeObjectTemplate(*child, icon, bytes), "writing an object template");
        WriteFile(out / "fuzz_template" / ("sample-object-" + ToUtf8(child->ObjectName)), bytes);
    }
    // Each form gives one form template and one clipboard block. CopyObjects copies the selected
    // objects, so every top-level child is selected first and deselected after. The deep form has
    // one top-level panel and gives the one-object block; main gives the block of several.
    for (TFormState* form : {&main, &deep}) {
        const std::string name = form == &main ? "main" : "deep";
        Check(EncodeFormTemplate(*form, preview, bytes), "writing a form template");
        WriteFile(out / "fuzz_template" / ("sample-form-" + name), bytes);
        for (auto& child : form->PanelObject.Objects)
            child->Selected = true;
        TPasteOffsets offsets;
        Check(CopyObjects(form->PanelObject, bytes, offsets), "writing a clipboard block");
        WriteFile(out / "fuzz_clipboard" / ("sample-" + name), bytes);
        // Deselecting leaves main as it was for the later steps that still use it.
        for (auto& child : form->PanelObject.Objects)
            child->Selected = false;
    }
}

// Pictures of every kind for fuzz_picture, each behind the byte that picks its kind there.
void WritePictureSamples(const fs::path& dir) {
    // A 5 × 4 image whose channels change with x and y. The largest pixel, at 4, 3, gets 240, 240,
    // 100 and 120, so none of the uint8_t casts wraps.
    Bitmap32 image(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            image.SetPixel(x, y, Argb(uint8_t(60 * x), uint8_t(80 * y), 100, uint8_t(10 * x * y)));
    std::vector<uint8_t> png, bmp;
    Check(EncodePng(image, png), "encoding a PNG");
    Check(EncodeBmp(image, bmp), "encoding a BMP");
    const std::vector<uint32_t> palette = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    const std::vector<test::TGifFrame> frames = {
        {0, 0, 4, 3, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}, 1, 10, -1, false},
        {1, 1, 2, 2, {3, 3, 2, 1}, 2, 10, 3, true}};
    // An 88-byte metafile header: record type 1 and size 88, little-endian. Only the frame size
    // and signature below are set; all else stays zero.
    std::vector<uint8_t> emf = {1, 0, 0, 0, 88, 0, 0, 0};
    emf.resize(88, 0);
    emf[32] = 0xEC, emf[33] = 0x09, emf[36] = 0xF6, emf[37] = 0x04; // 2540 × 1270 hundredths of mm
    emf[40] = ' ', emf[41] = 'E', emf[42] = 'M', emf[43] = 'F';

    struct TSample {
        const char* name;
        // Also written as the first byte of the sample file.
        uint8_t kind; // the index into fuzz_picture's kinds
        std::vector<uint8_t> data;
    };
    const std::vector<TSample> samples = {
        {"jpeg", 0, test::WriteJpeg(image, test::TJpegMode::Baseline)},
        {"jpeg-progressive", 0, test::WriteJpeg(image, test::TJpegMode::Progressive)},
        {"jpeg-grey", 0, test::WriteJpeg(image, test::TJpegMode::Grey)},
        {"jpeg-cmyk", 0, test::WriteCmykJpeg(2, 2, std::vector<uint8_t>(16, 100), true)},
        {"bmp", 1, bmp},
        {"ico", 2, test::WriteIco({{5, 4, 32, png}})},
        {"emf", 3, emf},
        {"png", 4, png},
        {"gif", 5, test::WriteGif(4, 3, palette, frames, 0)},
        {"tiff", 6, test::WriteTiff(image, test::TTiffMode::Rgba, COMPRESSION_LZW)},
    };
    // Indexed by TSample::kind; the TIFF sample, at 6, goes through kPictureWic.
    static const char16_t* const kinds[] = {kPictureJpeg,     kPictureBitmap, kPictureIcon,
                                            kPictureMetafile, kPicturePng,    kPictureGif,
                                            kPictureWic};
    for (const TSample& sample : samples) {
        // The kind byte comes first, then the picture bytes.
        std::vector<uint8_t> bytes{sample.kind};
        bytes.insert(bytes.end(), sample.data.begin(), sample.data.end());
        WriteFile(dir / (std::string("sample-") + sample.name), bytes);
        TDecodedPicture out;
        // The file is written before this decode, so a picture the decoder refuses is still
        // written, and the run fails. The decoded result is discarded.
        if (sample.kind != 3) // metafiles are kept, never rendered
            Check(DecodePicture(TPicture{kinds[sample.kind], sample.data}, out),
                  "decoding a starting picture");
    }
}

// Rich text as word processors and the rich edit control write it, and one plain text.
void WriteRtfSamples(const fs::path& dir) {
    struct TSample {
        const char* name;
        std::string text;
    };
    // Two word-processor-style documents with font, colour, list, field, table, picture and binary
    // groups, one mixing code pages, and one text that is not RTF.
    const std::vector<TSample> samples = {
        {"richedit",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}"
         "{\\f1\\fnil\\fcharset204 Tahoma;}{\\f2\\fnil\\fcharset2 Symbol;}}\r\n"
         "{\\colortbl ;\\red0\\green0\\blue255;\\red255\\green255\\blue0;}\r\n"
         "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1\r\n"
         "\\pard\\sa200\\qc\\cf1\\b\\f0\\fs28 Welcome\\par\r\n"
         "\\pard\\cf0\\b0\\fs16 Caf\\'e9 \\f1\\'cf\\'f0\\'e8\\f0  \\u8364? "
         "\\highlight2 lit\\highlight0\\i  it\\i0\\ul  u\\ulnone\\strike  s\\strike0"
         "\\super 2\\nosupersub\\line next\\tab x\\par\r\n"
         "\\pard{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}"
         "\\fi-360\\li720 One\\par{\\pntext\\f2\\'B7\\tab}Two\\par\r\n"
         "\\pard\\qj\\ri360\\sb120 {\\field{\\*\\fldinst{HYPERLINK \"http://x\"}}"
         "{\\fldrslt{\\ul\\cf1 link}}}\\par\r\n}\r\n"},
        {"word",
         "{\\rtf1\\adeflang1025\\ansi\\ansicpg1250\\uc1\\deff0{\\fonttbl{\\f0\\froman\\fcharset238"
         "\\fprq2{\\*\\panose 02020603050405020304}Times New Roman{\\*\\falt Times};}"
         "{\\f1\\fswiss\\fcharset161 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
         "{\\stylesheet{\\ql \\snext0 Normal;}{\\s1\\b heading 1;}}"
         "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel{\\leveltext\\'01\\u-3913 ?;}}}}"
         "{\\*\\listoverridetable{\\listoverride\\ls1}}{\\*\\rsidtbl \\rsid1}"
         "{\\info{\\title T}{\\author A}}{\\header H}"
         "\\pard\\plain\\s1\\b\\f0\\fs32 \\'8a\\'b9 Title\\par"
         "\\pard\\plain\\f1 \\'e1\\'e2 {\\pict\\pngblip\\picw1\\pich1 89504e470d0a}\\par"
         "{\\listtext\\pard\\plain\\f2 \\'b7\\tab}\\ls1 Item\\par{\\listtext 1.\\tab}Numbered\\par"
         "\\trowd\\cellx1000\\cellx2000\\pard\\intbl A\\cell B\\cell\\row"
         "\\pard\\uc2\\u12354\\'82\\'a0\\uc1\\u-10179?\\u-8694?\\emdash\\~\\{\\}\\\\"
         "{\\*\\themedata 504b0304}{\\*\\datastore 0105}\\bin4 }}}}\\par}"},
        {"utf8",
         "{\\rtf1\\ansicpg65001 \\'c3\\'a9\\'e2\\'82\\'ac\\par\\ansicpg932 \\'82\\'a0\\'b1}"},
        {"plain", "Line one\r\nLine two\r\n\xe9\x80"},
    };
    for (const TSample& sample : samples) {
        const std::vector<uint8_t> bytes(sample.text.begin(), sample.text.end());
        WriteFile(dir / (std::string("sample-") + sample.name), bytes);
        TRichDocument doc;
        // Only texts that open with a brace are read back; the plain sample is written but never
        // checked. Every sample here is non-empty, so index 0 exists.
        if (sample.text[0] == '{') Check(ReadRtf(bytes, doc), "reading a starting rich text");
    }
}

// The first byte picks what the target decodes: a clipboard block, actions, a menu, panels.
void WriteEditorListSamples(const fs::path& dir, const TFormState& form) {
    // An empty encoding is reported, but the file is still written, holding just the kind byte.
    auto write = [&](uint8_t kind, const char* name, const TListBytes& bytes) {
        Check(!bytes.empty(), "encoding a starting list");
        TListBytes sample{kind};
        sample.insert(sample.end(), bytes.begin(), bytes.end());
        WriteFile(dir / (std::string("sample-") + name), sample);
    };
    TAuActions actions;
    AddAction(actions, ctShowMessage, u"Install now?").OptionInt = 3;
    // Actions[0] is the message action added just above; this gives it a nested open-run action in
    // its first branch.
    AddAction(actions.Actions[0].Actions1, ctOpenRunFile, u"\\setup\\setup.exe");
    AddAction(actions, ctGoToPage, u"About");
    TActionListEdit edit;
    edit.Open(actions, false);
    // Copies rows 0 and 1 of the opened list as a clipboard block.
    write(0, "clipboard", edit.Copy({0, 1}));
    write(1, "actions", EncodeActionsValue(actions));
    TMenuItems menu;
    auto& file = *menu.emplace_back(std::make_unique<TMenuItemData>());
    file.Caption = u"&File";
    auto& quit = *file.Items.emplace_back(std::make_unique<TMenuItemData>());
    quit.Caption = u"Quit";
    // The quit item's hint carries the whole action list under the name mnuQuit, as a menu item
    // stored by the menu editor would.
    Check(EncodeActionText(u"mnuQuit", actions, quit.Hint), "encoding a menu item's actions");
    write(2, "menu", EncodeMenuValue(menu));
    std::vector<TStatusPanelData> panels = form.StatusPanels;
    // A form without panels gets two default ones, so the encoding is not empty and passes the
    // check in write. Main already has two.
    if (panels.empty()) panels.resize(2);
    write(3, "panels", EncodePanelsValue(panels));
}

} // namespace

// Exits with 2 on wrong usage, 1 if any check failed, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_corpus <corpus folder>\n");
        return 2;
    }
    const fs::path out = argv[1];
    // Every target's folder is made up front, including those the helper functions write into
    // later.
    for (const char* target : {"fuzz_project_file", "fuzz_project_body", "fuzz_player_block",
                               "fuzz_form_body", "fuzz_object_record", "fuzz_picture", "fuzz_rtf",
                               "fuzz_form_paint", "fuzz_template", "fuzz_clipboard",
                               "fuzz_editor_lists"})
        fs::create_directories(out / target);

    TAutoRunProject project;
    project.AppTitle = u"Fuzz menu";
    project.AppOutputFileName = u"seedmenu";
    project.SecurityType = stUser;
    // The splash, exit and full-screen names match the captions of the forms stored below, and the
    // project is read back as this sample later.
    project.SplashScreenName = u"About";
    project.SplashScreenTime = 1500;
    project.ExitFormName = u"Exit";
    project.FullScreenName = u"Main";
    AddAction(project.OnStartActions, ctPlayBackMusic, u"\\music\\theme.mp3").OptionBool = true;
    AddAction(project.OnExitActions, ctStopBackMusic);

    TFormState main, about, leave;
    FillMainForm(main);
    FillAboutForm(about);
    FillExitForm(leave);
    // Each form gets a directory entry named by its caption, and its body is stored. The order
    // main, about, leave must match the list passed to WriteProjectSamples.
    for (TFormState* form : {&main, &about, &leave}) {
        auto& entry = *project.Forms.emplace_back(std::make_unique<TFormData>());
        entry.FormName = form->Caption;
        Check(project.StoreFormBody(*form, entry), "storing a form");
    }
    WriteProjectSamples(out, project, "menu", {&main, &about, &leave});

    // The project a new designer session starts with: one empty form.
    TAutoRunProject fresh;
    TFormState canvas;
    // ResetProject fills canvas with the single empty form the fresh project holds.
    fresh.ResetProject(true, &canvas);
    WriteProjectSamples(out, fresh, "new", {&canvas});

    TFormState deep;
    FillDeepForm(deep);
    TMemoryStream deepBody;
    // The deep form is written straight to the form and object targets, outside any project.
    Check(WriteFormStream(deepBody, deep), "writing the deep form");
    WriteFile(out / "fuzz_form_body" / "sample-deep", deepBody.Bytes());
    TMemoryStream deepObject;
    Check(WriteObject(deepObject, deep.PanelObject), "writing the deep object");
    WriteFile(out / "fuzz_object_record" / "sample-deep", deepObject.Bytes());

    TFormState paint;
    FillPaintForm(paint);
    TMemoryStream paintBody;
    Check(WriteFormStream(paintBody, paint), "writing the painter's form");
    WriteFile(out / "fuzz_form_paint" / "sample-paint", paintBody.Bytes());

    // Main and deep are still whole here, for the template and clipboard samples.
    WriteTemplateSamples(out, main, deep);

    WriteEditorListSamples(out / "fuzz_editor_lists", main);
    WritePictureSamples(out / "fuzz_picture");
    WriteRtfSamples(out / "fuzz_rtf");

    // Every starting input must decode, or the fuzzers would start from noise.
    TAutoRunProject check;
    Check(check.ReadProjectFile((out / "fuzz_project_file" / "sample-menu").string()),
          "reading the project back");
    // Three forms were stored, so the directory read back must list three.
    Check(check.Forms.size() == 3, "the project's forms directory");
    // The retry wait is replaced by one that returns at once before the player file is read.
    SetRetryWait([](int) {});
    Check(check.ReadPlayerFile((out / "fuzz_player_block" / "sample-menu").string(), true),
          "reading the player block back");
    TFormState form;
    // The file name relies on the main form's stored name being "Main", from its caption.
    TMemoryStream body(ReadFile(out / "fuzz_form_body" / "sample-menu-Main"));
    Check(ReadFormStream(body, form, false), "reading the main form back");
    // Only the number of top-level objects is compared, not their contents.
    Check(form.PanelObject.Objects.size() == main.PanelObject.Objects.size(),
          "the main form's objects");
    // The deep body is read back from memory, from the same bytes that were written to its sample
    // file.
    TMemoryStream deepBack(deepBody.Bytes());
    TFormState deepForm;
    Check(ReadFormStream(deepBack, deepForm, false), "reading the deep form back");
    return gOk ? 0 : 1;
}
