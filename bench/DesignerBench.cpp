// The designer's two hot paths on forms of 200 objects, on the offscreen platform: selecting
// another form (store the changed canvas, decode the target, the tree and the surface anew) and
// one drag step of ten selected objects with the surface repainted; the property sheet rebuilt
// for the widest kind (a fading label with its effect and fade groups), and one keystroke typed
// into a 640 x 480 label's caption with the surface repainted.
#include "app/AppState.h"
#include "designer/document/DesignDocument.h"
#include "designer/sheet/PropertySheet.h"
#include "designer/surface/EditForm.h"
#include "designer/tree/ProjectTree.h"
#include "model/Project.h"
#include "support/Samples.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace vl {
namespace {

constexpr TObjectType kMix[] = {otShape, otSimpleText, otLabel, otStandardButton,
                                otBevel, otNote,       otText,  otFadeButton};

// Two forms of 200 objects each in a grid, written to a project file.
std::string WriteBigProject(const QTemporaryDir& dir) {
    TAutoRunProject project;
    for (const char16_t* name : {u"First", u"Second"}) {
        auto& entry = *project.Forms.emplace_back(std::make_unique<TFormData>());
        entry.FormName = name;
        TFormState form;
        form.InitForm(name);
        form.Width = 1000;
        form.Height = 760;
        for (int i = 0; i < 200; ++i) {
            const TObjectType kind = kMix[i % std::size(kMix)];
            std::u16string objectName = u"Object" + std::u16string(1, u'A' + char16_t(i % 26)) +
                                        std::u16string(1, u'a' + char16_t(i / 26));
            auto object =
                test::PlainObject(kind, objectName, 10 + (i % 20) * 48, 10 + (i / 20) * 70, 44, 60);
            SetCaptionToName(*object);
            form.PanelObject.AddChild(std::move(object));
        }
        project.StoreFormBody(form, entry);
    }
    const std::string file = dir.filePath("autorun.vlrprj").toStdString();
    project.WriteProjectFile(file, "");
    return file;
}

class TSilent : public IMessageService {
public:
    TModalResult ShowMessage(std::u16string_view, std::u16string_view, TMsgIcon,
                             TMsgButtons) override {
        return TModalResult::mrOk;
    }
};

struct TDesigner {
    QTemporaryDir Dir;
    TSilent Messages;
    std::unique_ptr<TDesignDocument> Doc;
    std::unique_ptr<TEditForm> Surface;
    std::unique_ptr<TProjectTree> Tree;

    TDesigner() {
        AppState().DesignerMode = true;
        const std::string file = WriteBigProject(Dir);
        Doc = std::make_unique<TDesignDocument>(Project(), AppState(), Messages);
        Doc->Settings().SnapToGrid = false;
        Surface = std::make_unique<TEditForm>(*Doc);
        Tree = std::make_unique<TProjectTree>(*Doc);
        Doc->Open(file);
        Surface->show();
        Tree->show();
        QApplication::processEvents();
    }
    ~TDesigner() {
        Tree.reset();
        Surface.reset();
        Doc.reset();
        Project().ResetProject(false);
    }
};

void BM_SelectForm(benchmark::State& state) {
    TDesigner d;
    int target = 1;
    for (auto _ : state) {
        // the canvas holds an edit, so leaving it stores it
        d.Doc->SetEditChanged();
        d.Doc->SelectForm(target);
        d.Surface->repaint();
        target = 1 - target;
    }
}
BENCHMARK(BM_SelectForm)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

void BM_DragStepTenOf200(benchmark::State& state) {
    TDesigner d;
    TAuObject& root = d.Doc->Root();
    for (int i = 0; i < 10; ++i)
        root.Objects[size_t(i * 20)]->Selected = true;
    d.Doc->SetPrimary(root.Objects[0].get());
    const TAuObject& first = *root.Objects[0];
    QPoint at = d.Surface->ContentOrigin() + QPoint(first.Left + 20, first.Top + 30);
    QTest::mousePress(d.Surface.get(), Qt::LeftButton, {}, at);
    int direction = 1;
    for (auto _ : state) {
        at += QPoint(direction, 0);
        direction = -direction;
        QTest::mouseMove(d.Surface.get(), at);
        d.Surface->repaint();
    }
    QTest::mouseRelease(d.Surface.get(), Qt::LeftButton, {}, at);
}
BENCHMARK(BM_DragStepTenOf200)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The form's first label, selected, with the sheet showing it.
struct TSheetBench {
    TDesigner D;
    TPropertySheet Sheet{*D.Doc};
    TAuObject* Label = nullptr;
    TSheetBench() {
        for (const auto& object : D.Doc->Root().Objects)
            if (object->ObjectType == otLabel) {
                Label = object.get();
                break;
            }
        D.Doc->SelectOnly(Label);
        Sheet.resize(240, 600);
        Sheet.show();
        Sheet.ShowProperties(2, QIcon());
        QApplication::processEvents();
    }
};

void BM_SheetForFadingLabel(benchmark::State& state) {
    TSheetBench b;
    for (auto _ : state) {
        b.Sheet.ShowProperties(2, QIcon());
        b.Sheet.repaint();
    }
    state.counters["rows"] = b.Sheet.rowCount();
}
BENCHMARK(BM_SheetForFadingLabel)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

void BM_KeystrokeInto640x480LabelCaption(benchmark::State& state) {
    TSheetBench b;
    b.D.Doc->ApplyBounds(PathOf(b.D.Doc->Root(), *b.Label), {0, 0, 640, 480});
    const int row = b.Sheet.Sheet().Find(u"Caption") - 1;
    b.Sheet.BeginTyping(row);
    QString text = QStringLiteral("Welcome to the menu");
    int n = 0;
    for (auto _ : state) {
        // one more or one fewer letter, as typing and deleting do
        b.Sheet.TypeInto(row, text.left(10 + (n++ % 9)));
        b.D.Surface->repaint();
    }
}
BENCHMARK(BM_KeystrokeInto640x480LabelCaption)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace vl

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
