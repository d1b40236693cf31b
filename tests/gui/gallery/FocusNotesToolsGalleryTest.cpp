// Renders the focus, notes and tools pages with realistic data in both appearances, at the three
// panel sizes and in English and Spanish, to PNGs for people to look at. It asserts only that each
// picture was written.

#include "app/design/Palette.h"
#include "core/notes/NoteFormatting.h"
#include "core/state/PanelSize.h"
#include "core/text/AppStrings.h"
#include "gui/design/ViewColors.h"
#include "gui/pages/focus/FocusView.h"
#include "gui/pages/notes/NotesView.h"
#include "gui/pages/tools/ToolsView.h"
#include "support/ScopedPanelSize.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quillbrook {
namespace {

// Wednesday 2026-09-16 10:24 UTC.
const Date kGalleryNow = dateFromUnixSeconds(1789553040);

QPalette galleryPalette(Appearance appearance) {
    const auto pick = [appearance](const ColorPair& pair) { return pair.resolve(appearance); };
    QPalette palette;
    palette.setColor(QPalette::Window, pick(Palette::background()));
    palette.setColor(QPalette::WindowText, pick(Palette::primary()));
    palette.setColor(QPalette::Base, pick(Palette::field()));
    palette.setColor(QPalette::AlternateBase, pick(Palette::card()));
    palette.setColor(QPalette::Text, pick(Palette::primary()));
    palette.setColor(QPalette::Button, pick(Palette::card()));
    palette.setColor(QPalette::ButtonText, pick(Palette::primary()));
    palette.setColor(QPalette::PlaceholderText, ViewColors::withOpacity(pick(Palette::secondary()), 0.55));
    palette.setColor(QPalette::Highlight, pick(Palette::accent()));
    return palette;
}

// A formatted note: a title, bold and highlighted words, code and a checklist.
RichText formattedNote() {
    TextStyle title = TextStyle::fallback();
    title.pointSize = 20;
    title.weight = 600;
    TextStyle bold = TextStyle::fallback();
    bold.weight = 700;
    TextStyle marked = TextStyle::fallback();
    marked.background = TextColor::named(NamedColor::yellow, 0.35);
    TextStyle red = TextStyle::fallback();
    red.foreground = TextColor::named(NamedColor::red);
    TextStyle code = TextStyle::fallback();
    code.font = FontRole::monospaced;
    code.pointSize = 12.5;
    RichText note;
    const auto add = [&note](const std::string& text, const TextStyle& style) {
        note.styles.push_back(style);
        note.runs.push_back({static_cast<std::uint32_t>(QString::fromStdString(text).size()),
                             static_cast<std::uint32_t>(note.styles.size() - 1)});
        note.text += text;
    };
    add("Release 2.4\n", title);
    add("Ship ", TextStyle::fallback());
    add("before Friday", bold);
    add(", after the ", TextStyle::fallback());
    add("migration check", marked);
    add(".\n", TextStyle::fallback());
    add("make release VERSION=2.4\n", code);
    add("\u2611 Changelog\n\u2610 Announce on the blog\n", TextStyle::fallback());
    add("Do not deploy on a weekend.", red);
    return note.normalized();
}

struct GalleryVariant {
    Appearance appearance;
    PanelSize size;
    const char* language;
};

class FocusNotesToolsGalleryTest : public ::testing::Test {
protected:
    void TearDown() override { AppStrings::setEnvironment(AppStrings::defaultEnvironment()); }

    static void render(const char* name, const std::function<QWidget*(QWidget&)>& build) {
        const QString folder = QStringLiteral(QB_SCREENSHOTS_DIR) + QStringLiteral("/pages");
        QDir().mkpath(folder);
        for (const Appearance appearance : {Appearance::Light, Appearance::Dark}) {
            for (const PanelSize size : kAllPanelSizes) {
                for (const char* language : {"en", "es"}) {
                    test::ScopedPanelSize panel(size);
                    AppStrings::Environment environment = AppStrings::defaultEnvironment();
                    environment.storedLanguage = [language] { return std::optional<std::string>(language); };
                    AppStrings::setEnvironment(environment);
                    auto sheet = std::make_unique<QWidget>();
                    sheet->setPalette(galleryPalette(appearance));
                    sheet->setAutoFillBackground(true);
                    auto* column = new QVBoxLayout(sheet.get());
                    column->setContentsMargins(16, 16, 16, 16);
                    column->addWidget(build(*sheet));
                    const int width = static_cast<int>(quillbrook::width(size)) - 40;
                    sheet->setAttribute(Qt::WA_DontShowOnScreen);
                    sheet->setFixedWidth(width);
                    sheet->show();
                    sheet->setFixedHeight(std::max(sheet->sizeHint().height(), 460));
                    QCoreApplication::processEvents();
                    QImage image(sheet->size() * 2, QImage::Format_ARGB32_Premultiplied);
                    image.setDevicePixelRatio(2);
                    image.fill(sheet->palette().color(QPalette::Window));
                    sheet->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
                    const QString file =
                        QStringLiteral("%1/%2-%3-%4-%5.png")
                            .arg(folder, QString::fromUtf8(name),
                                 appearance == Appearance::Dark ? QStringLiteral("dark")
                                                                : QStringLiteral("light"),
                                 QString::fromUtf8(rawValue(size).data()), QString::fromUtf8(language));
                    EXPECT_TRUE(image.save(file)) << file.toStdString();
                }
            }
        }
    }
};

TEST_F(FocusNotesToolsGalleryTest, FocusPage) {
    FocusSession paused(50);
    paused.start(kGalleryNow - Seconds(1260));
    paused.pause(kGalleryNow - Seconds(60));
    FocusSession completed(25);
    completed.start(kGalleryNow - Seconds(1500));
    completed.reconcile(kGalleryNow);
    for (const auto& [name, session] :
         {std::pair{"focus-ready", FocusSession(25)}, std::pair{"focus-paused", paused},
          std::pair{"focus-completed", completed}}) {
        render(name, [session = session](QWidget& sheet) {
            FocusPresenter::State state;
            state.focus = session;
            state.now = kGalleryNow;
            state.intent = "Ship the billing page and its release notes";
            state.locale = AppStrings::languageCode();
            for (int day = 0; day < 7; ++day) {
                if (day != 2)
                    state.log.add(25 + day * 10, kGalleryNow - Seconds(86400.0 * day + 600));
            }
            state.log.add(50, kGalleryNow - Seconds(3000));
            auto* view = new FocusView({}, &sheet);
            view->render(FocusPresenter::present(state), state.intent);
            return view;
        });
    }
}

TEST_F(FocusNotesToolsGalleryTest, NotesPage) {
    const RichText formatted = formattedNote();
    std::vector<CodeSnippet> notes{
        CodeSnippet("Deploy steps", "Shell", "make release\nscp dist/ app@host:/srv"),
        CodeSnippet("", "Text", ""),
        CodeSnippet(Uuid::random(), "Release 2.4", "Markdown", formatted.text,
                    NoteFormatting::encode(formatted)),
    };
    render("notes-note", [&](QWidget& sheet) {
        NotesPresenter::ListState state;
        state.notes = notes;
        state.scratchpad = "Call the bank about the Stripe payout\nthen check the logs";
        state.selection = notes[2].id();
        state.locale = AppStrings::languageCode();
        NotesView::Detail detail;
        detail.note = notes[2].id();
        detail.editor = NotesPresenter::editor({notes[2], false});
        detail.plain = notes[2].body;
        detail.formatting = notes[2].formatting;
        auto* view = new NotesView({}, &sheet);
        view->setMinimumHeight(420);
        view->render(NotesPresenter::list(state), "", detail, std::nullopt);
        return view;
    });
    render("notes-scratchpad", [&](QWidget& sheet) {
        NotesPresenter::ListState state;
        state.notes = notes;
        state.scratchpad = "Call the bank about the Stripe payout\nthen check the logs";
        state.query = "re";
        state.locale = AppStrings::languageCode();
        NotesView::Detail detail;
        detail.scratchpad = NotesPresenter::scratchpad({state.scratchpad, true});
        detail.plain = state.scratchpad;
        auto* view = new NotesView({}, &sheet);
        view->setMinimumHeight(420);
        view->render(NotesPresenter::list(state), state.query, detail,
                     ShownText::key("Keep up to 200 snippets per project, each up to 100 KB."));
        return view;
    });
}

TEST_F(FocusNotesToolsGalleryTest, ToolsPage) {
    render("tools-json", [](QWidget& sheet) {
        ToolsPresenter::State state;
        ToolsPresenter::setInput(state, R"({"name": "app", "ok": true, "tags": ["web", "api"]})");
        ToolsPresenter::markCopied(state);
        auto* view = new ToolsView({}, &sheet);
        view->render(ToolsPresenter::present(state));
        return view;
    });
    render("tools-error", [](QWidget& sheet) {
        ToolsPresenter::State state;
        ToolsPresenter::selectTool(state, DeveloperTool::base64Decode);
        ToolsPresenter::setInput(state, "not base64!");
        auto* view = new ToolsView({}, &sheet);
        view->render(ToolsPresenter::present(state));
        return view;
    });
    render("tools-uuid", [](QWidget& sheet) {
        ToolsPresenter::State state;
        ToolsPresenter::selectTool(state, DeveloperTool::uuid);
        ToolsPresenter::markSaved(state, false,
                                  ShownText::key("Keep up to 200 snippets per project, each up to 100 KB."));
        auto* view = new ToolsView({}, &sheet);
        view->render(ToolsPresenter::present(state));
        return view;
    });
}

} // namespace
} // namespace quillbrook
