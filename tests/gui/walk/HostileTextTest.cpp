// Hostile texts into every place text enters the running panel. The texts (`test::hostileTexts`:
// one character of 20,000 marks, a 1 MB unbroken line, 500,000 blank lines, JSON nested 511 deep,
// a 600 KB paste of highlighted code, a paste in a 1000-point style, bidirectional overrides, NUL,
// bytes that are no UTF-8, marks written as percent escapes) go into:
//   - every editable field the panel shows (line fields, spin boxes, editors): the tabs' pages
//     (each section and each integration's own page), the settings panes with every entry of the
//     integrations catalogue, the steps of the guided setup and a saved note; the fields are found
//     by walking the widgets of each, so a field added later joins the table by itself;
//   - the tools' input under each of the twelve tools;
//   - the stored workspace file, every text field of its project (note bodies included) holding
//     the text, and the same file imported as an export.
// After each paste come the steps a user takes (Return, Select all and Delete, undo; Swap under
// each tool), then another page and back, the panel closed and opened, and a restart over what
// was stored. Each step is drawn, so every text is laid out and shaped. Nothing may crash or trip
// the sanitizers, and everything stays bounded: what a field or editor holds and every text a
// widget draws keeps each character within the marks limit and within the size its owner keeps,
// and the workspace as stored reads back as it is (its limits hold). The cost of each step is
// measured by the benchmarks, not here.
#include "app/model/ModelFacets.h"
#include "core/base/Base64.h"
#include "core/notes/NoteFormatting.h"
#include "core/notes/RichText.h"
#include "core/state/ConnectedProvider.h"
#include "core/state/SettingsPane.h"
#include "core/text/MarkLimit.h"
#include "core/tools/DeveloperTool.h"
#include "core/workspace/Workspace.h"
#include "gui/design/PaintedItems.h"
#include "gui/design/StatusPill.h"
#include "gui/design/ValidatedField.h"
#include "gui/navigation/ContentArea.h"
#include "gui/notes/NoteEditorFrame.h"
#include "gui/notes/RichTextDocument.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/common/ListEntry.h"
#include "gui/pages/integrations/CatalogView.h"
#include "gui/pages/integrations/IntegrationConnectFormView.h"
#include "gui/pages/notes/NotesView.h"
#include "gui/pages/setup/SetupView.h"
#include "gui/pages/tools/ToolInput.h"
#include "gui/pages/tools/ToolsView.h"
#include "gui/shell/IconButton.h"
#include "gui/shell/NotchRootView.h"
#include "gui/shell/RootViewLinks.h"
#include "support/Gallery.h"
#include "support/HostileTexts.h"
#include "support/ModelHarness.h"
#include "support/RoutedSession.h"
#include "support/SentenceCheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quillbrook {
// Its own namespace: the walk beside it in one unity translation unit has helpers of the same names.
namespace hostile_text_test {
namespace {

using test::HostileText;

// What a widget that is not an editor draws is at most this many bytes: a line field holds at
// most 32,767 UTF-16 units, which is the longest text a user can hand a form.
constexpr std::size_t kDrawnBytes = 3 * 32'767;

std::string className(const QObject& object) {
    return object.metaObject()->className();
}

// The place of a field, stable across the rebuilds of its view: the form or view it is in, its
// accessible name and its placeholder.
std::string fieldKey(QWidget& field) {
    std::string owner;
    for (QWidget* above = field.parentWidget(); above != nullptr; above = above->parentWidget()) {
        const std::string name = className(*above);
        if (name.find("Form") != std::string::npos || name.find("View") != std::string::npos ||
            name.find("Pane") != std::string::npos) {
            owner = name;
            break;
        }
    }
    QString name = field.accessibleName();
    QString placeholder;
    if (auto* line = qobject_cast<QLineEdit*>(&field)) {
        placeholder = line->placeholderText();
        // A spin box's own line field is named by the box.
        if (name.isEmpty() && field.parentWidget() != nullptr)
            name = field.parentWidget()->accessibleName();
    }
    return owner + " '" + name.toStdString() + "' (" + placeholder.toStdString() + ")";
}

bool isEditable(QWidget& widget) {
    if (auto* line = qobject_cast<QLineEdit*>(&widget))
        return !line->isReadOnly();
    if (auto* edit = qobject_cast<QTextEdit*>(&widget))
        return !edit->isReadOnly();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(&widget))
        return !edit->isReadOnly();
    return false;
}

QMimeData* clipboardOf(const HostileText& text) {
    auto* data = new QMimeData;
    if (text.bytes) {
        data->setData(QStringLiteral("text/plain"),
                      QByteArray(text.text.data(), static_cast<qsizetype>(text.text.size())));
        return data;
    }
    data->setText(QString::fromStdString(text.text));
    if (!text.html.empty())
        data->setHtml(QString::fromStdString(text.html));
    return data;
}

// The panel over a model of its own in a folder of its own, opened as the application opens it.
class HostilePanel {
public:
    explicit HostilePanel(const std::function<void(test::ModelHarness&)>& prepare = {}) {
        if (prepare)
            prepare(m_harness);
        start();
    }
    ~HostilePanel() { m_view.reset(); }

    ModelCore& model() { return m_harness.root().core(); }
    ModelFacets& facets() { return m_harness.root().facets(); }
    NotchRootView& view() { return *m_view; }
    test::ModelHarness& harness() { return m_harness; }

    // Lets results arrive and the window settle, deletes what was let go of and draws the window,
    // so every text shown is laid out and shaped.
    void settle() {
        test::ModelHarness::deliver();
        test::Gallery::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_view->refreshNow();
        QCoreApplication::processEvents();
        m_view->grab();
    }

    void close() {
        model().setContentReady(false);
        model().setIsExpanded(false);
        m_view->setContentOpacity(0);
        m_view->setExpansion(0);
        settle();
    }
    void open() {
        model().setIsExpanded(true);
        model().setContentReady(true);
        m_view->setExpansion(1);
        m_view->setContentOpacity(1);
        settle();
    }

    // Quits as the application does (the waiting saves written) and starts again over the files.
    void restart() {
        m_harness.scheduler.advance(5000);
        test::ModelHarness::deliver();
        m_harness.defaults->flush();
        m_view.reset();
        m_harness.model.reset();
        const std::filesystem::path settings = m_harness.defaults->path();
        m_harness.defaults = std::make_unique<SettingsStore>(settings);
        m_harness.store = std::make_shared<WorkspaceStore>(m_harness.folder.path() / "data");
        start();
    }

    // The shown widget of type `T` that `accept` takes, or null (by C++ type: not every view
    // declares its own meta-object).
    template <typename T> T* find(const std::function<bool(T&)>& accept = {}) {
        for (QWidget* child : m_view->findChildren<QWidget*>()) {
            auto* widget = dynamic_cast<T*>(child);
            if (widget != nullptr && widget->isVisibleTo(m_view.get()) && (!accept || accept(*widget)))
                return widget;
        }
        return nullptr;
    }
    // Every shown field a user can type into.
    std::vector<QPointer<QWidget>> editableFields() {
        std::vector<QPointer<QWidget>> fields;
        for (QWidget* child : m_view->findChildren<QWidget*>())
            if (child->isVisibleTo(m_view.get()) && child->isEnabled() && isEditable(*child))
                fields.emplace_back(child);
        return fields;
    }

    void click(QAbstractButton* button) {
        if (button == nullptr || !button->isEnabled())
            return;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        settle();
    }
    void key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        if (target == nullptr)
            return;
        target->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
        settle();
    }

private:
    void start() {
        ModelCore& core = m_harness.build();
        test::Gallery::prepareOpenPanel(core, PanelSize::regular, NavigationStyle::tabs);
        core.completeOnboarding();
        m_view = std::make_unique<NotchRootView>(m_harness.root());
        linkRootView(*m_view, m_harness.root().facets());
        test::Gallery::openPanel(*m_view, core, PanelSize::regular, Appearance::Light);
        settle();
    }

    test::ModelHarness m_harness;
    std::unique_ptr<NotchRootView> m_view;
};

// ---- where text enters ----

// A page, pane, form or step of the panel, reached as a user reaches it.
struct Surface {
    std::string name;
    // "tab", "settings", "setup" or "note": a field seen in one group is not typed into again
    // under another surface of the same group.
    std::string group;
    std::function<void(HostilePanel&)> reach;
};

void selectTab(HostilePanel& panel, const Tab& tab) {
    panel.model().setShowOnboarding(false);
    panel.facets().navigation.select(tab);
    panel.settle();
}

void openPane(HostilePanel& panel, SettingsPane pane) {
    panel.model().setShowOnboarding(false);
    panel.model().setSettingsPaneRequest(pane);
    panel.model().setSection(Section::settings);
    panel.settle();
}

constexpr SettingsPane kPanes[] = {
    SettingsPane::projects, SettingsPane::integrations,  SettingsPane::appearance, SettingsPane::layout,
    SettingsPane::behavior, SettingsPane::notifications, SettingsPane::data,       SettingsPane::sections};

// A saved note, made when the project has none, shown in the notes page.
void openSavedNote(HostilePanel& panel) {
    selectTab(panel, Tab::of(Section::notes));
    auto* notes = panel.find<NotesView>();
    if (notes == nullptr)
        return;
    const std::vector<ListEntry*> entries = notes->noteEntriesInOrder();
    if (entries.empty())
        panel.click(notes->newNoteButton());
    else
        panel.click(entries.front());
}

std::vector<Surface> surfaces(HostilePanel& panel) {
    std::vector<Surface> out;
    for (const Tab& tab : allTabs())
        out.push_back({"tab " + tab.id(), "tab", [tab](HostilePanel& shown) { selectTab(shown, tab); }});
    out.push_back({"a saved note", "note", openSavedNote});
    for (const SettingsPane pane : kPanes)
        out.push_back({"settings pane " + std::to_string(static_cast<int>(pane)), "settings",
                       [pane](HostilePanel& shown) { openPane(shown, pane); }});
    // Each entry of the integrations catalogue, as the catalogue lists them.
    openPane(panel, SettingsPane::integrations);
    for (QWidget* child : panel.view().findChildren<QWidget*>())
        if (auto* row = dynamic_cast<CatalogRow*>(child)) {
            const SettingsConnection source = row->row().source;
            out.push_back({"catalogue entry " + std::string(providerID(source)), "settings",
                           [source](HostilePanel& shown) {
                               openPane(shown, SettingsPane::integrations);
                               shown.click(shown.find<CatalogRow>(
                                   [&](CatalogRow& entry) { return entry.row().source == source; }));
                           }});
        }
    for (const SetupStep step : kAllSetupSteps)
        out.push_back({"setup step " + std::string(title(step)), "setup", [step](HostilePanel& shown) {
                           shown.model().setShowOnboarding(true);
                           shown.settle();
                           shown.click(shown.find<SetupRailEntry>(
                               [step](SetupRailEntry& entry) { return entry.step() == step; }));
                       }});
    return out;
}

// ---- what must hold ----

class Faults {
public:
    void add(const std::string& where, const std::string& what) {
        if (m_seen.insert(where + ": " + what).second)
            m_lines.push_back(where + ": " + what);
    }
    std::string text() const {
        std::string out;
        for (const std::string& line : m_lines)
            out += line + "\n";
        return out;
    }

private:
    std::set<std::string> m_seen;
    std::vector<std::string> m_lines;
};

std::string bytesOf(const QString& text) {
    return text.toStdString();
}

// What the window's editors and fields hold and what its widgets draw, each within its bound.
void checkWindow(HostilePanel& panel, Faults& faults, const std::string& where) {
    const auto drawn = [&](const QWidget& widget, const char* what, const QString& text) {
        if (text.isEmpty())
            return;
        const std::string utf8 = bytesOf(text);
        if (utf8.size() > kDrawnBytes)
            faults.add(where,
                       className(widget) + " " + what + " holds " + std::to_string(utf8.size()) + " bytes");
        else if (MarkLimit::exceeded(utf8))
            faults.add(where, className(widget) + " " + what + " holds a character past the marks limit (" +
                                  std::to_string(utf8.size()) + " bytes)");
    };
    for (const QWidget* widget : panel.view().findChildren<const QWidget*>()) {
        if (const auto* editor = qobject_cast<const RichTextEditor*>(widget)) {
            const std::string text = bytesOf(editor->document()->toPlainText());
            if (text.size() > 1'000'000)
                faults.add(where, "a note's editor holds " + std::to_string(text.size()) + " bytes");
            if (MarkLimit::exceeded(text))
                faults.add(where, "a note's editor holds a character past the marks limit");
            if (RichTextDocument::lineCount(*editor->document()) > RichTextDocument::kMostLines &&
                editor->document()->begin().blockFormat().lineHeightType() != QTextBlockFormat::FixedHeight)
                faults.add(where, "a note's editor lays out more lines than it can show");
            continue;
        }
        if (const auto* tool = dynamic_cast<const ToolInput*>(widget)) {
            const std::string text = tool->exactText();
            const std::size_t bound =
                tool->isReadOnly() ? kDeveloperToolResultLimit : kDeveloperToolInputLimit;
            const std::string what = tool->isReadOnly() ? "the tool's result" : "the tool's input";
            if (text.size() > bound)
                faults.add(where, what + " holds " + std::to_string(text.size()) + " bytes");
            if (MarkLimit::exceeded(text))
                faults.add(where, what + " holds a character past the marks limit");
            continue;
        }
        if (const auto* field = qobject_cast<const QLineEdit*>(widget))
            drawn(*widget, "text", field->text());
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            drawn(*widget, "text", label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            drawn(*widget, "text", button->text());
        if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            for (int index = 0; index < combo->count(); ++index)
                drawn(*widget, "entry", combo->itemText(index));
        if (const auto* pill = dynamic_cast<const StatusPill*>(widget))
            drawn(*widget, "text", pill->text());
        if (const auto* painted = dynamic_cast<const PaintedItems*>(widget))
            for (int index = 0; index < painted->paintedItemCount(); ++index)
                drawn(*widget, "painted entry", painted->paintedItem(index).name);
        drawn(*widget, "tooltip", widget->toolTip());
        drawn(*widget, "accessible name", widget->accessibleName());
    }
}

// The workspace as it would be stored reads back exactly (every limit of the file holds), and no
// storage error stands.
void checkStored(HostilePanel& panel, Faults& faults, const std::string& where) {
    const Workspace& workspace = panel.model().workspace();
    try {
        if (!(Workspace::decode(workspace.encode()) == workspace))
            faults.add(where, "the stored workspace reads back other than it was");
    } catch (const std::exception& error) {
        faults.add(where, std::string("the stored workspace would not read back: ") + error.what());
    }
    if (panel.model().storageError())
        faults.add(where, "a storage error: " + *panel.model().storageError());
}

// ---- the steps ----

// Each tool run on the input as the user left it, Swap, and undo of the Swap.
void everyTool(HostilePanel& panel, Faults& faults, const std::string& where) {
    for (const DeveloperTool tool : kAllDeveloperTools) {
        const std::string at = where + " under " + std::string(rawValue(tool));
        auto* tools = panel.find<ToolsView>();
        if (tools == nullptr) {
            faults.add(at, "the tools page is not shown");
            return;
        }
        panel.click(tools->toolEntry(tool));
        checkWindow(panel, faults, at);
        tools = panel.find<ToolsView>();
        if (tools == nullptr)
            continue;
        // Swap, where the tool has a result, and undo of what it put in the input (a refused
        // Swap leaves the input, whose last edit is the paste, as it was).
        const std::string input = tools->input()->exactText();
        panel.click(tools->button("Swap"));
        checkWindow(panel, faults, at + ", Swap");
        tools = panel.find<ToolsView>();
        if (tools == nullptr || tools->input()->exactText() == input)
            continue;
        panel.key(tools->input(), Qt::Key_Z, Qt::ControlModifier);
        checkWindow(panel, faults, at + ", Swap undone");
        tools = panel.find<ToolsView>();
        if (tools != nullptr && tools->input()->exactText() != input)
            faults.add(at, "undo of Swap did not give the input back");
    }
}

// The text pasted into the field over what it held, then Return, Select all + Delete and undo,
// each checked. `again` finds the field anew where a step made its view again.
void pasteSteps(HostilePanel& panel, const HostileText& text, QPointer<QWidget> field,
                const std::function<QWidget*()>& again, Faults& faults, const std::string& where) {
    const auto current = [&]() -> QWidget* {
        if (field == nullptr)
            field = again();
        return field;
    };
    QApplication::clipboard()->setMimeData(clipboardOf(text));
    panel.key(current(), Qt::Key_A, Qt::ControlModifier);
    panel.key(current(), Qt::Key_V, Qt::ControlModifier);
    checkWindow(panel, faults, where + ", pasted");
    if (dynamic_cast<ToolInput*>(current()) != nullptr)
        everyTool(panel, faults, where);
    panel.key(current(), Qt::Key_Return);
    checkWindow(panel, faults, where + ", Return");
    panel.key(current(), Qt::Key_A, Qt::ControlModifier);
    panel.key(current(), Qt::Key_Delete);
    checkWindow(panel, faults, where + ", Select all + Delete");
    panel.key(current(), Qt::Key_Z, Qt::ControlModifier);
    checkWindow(panel, faults, where + ", undo");
    panel.key(current(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    checkWindow(panel, faults, where + ", redo");
}

// The text typed into every field of every surface, each surface then left for another page and
// reached again, the panel closed and opened; then a restart over what was stored, every surface
// reached again.
std::string walkFields(const HostileText& text) {
    Faults faults;
    HostilePanel panel;
    const std::vector<Surface> all = surfaces(panel);
    std::set<std::string> typedInto;
    for (const Surface& surface : all) {
        surface.reach(panel);
        bool typed = false;
        for (const QPointer<QWidget>& field : panel.editableFields()) {
            if (field == nullptr)
                continue;
            const std::string key = fieldKey(*field);
            if (!typedInto.insert(surface.group + " " + key).second)
                continue;
            typed = true;
            const auto again = [&]() -> QWidget* {
                for (const QPointer<QWidget>& shown : panel.editableFields())
                    if (shown != nullptr && fieldKey(*shown) == key)
                        return shown;
                return nullptr;
            };
            pasteSteps(panel, text, field, again, faults, surface.name + ": " + key);
        }
        if (!typed)
            continue;
        selectTab(panel, Tab::of(Section::overview));
        surface.reach(panel);
        checkWindow(panel, faults, surface.name + ", another page and back");
        panel.close();
        panel.open();
        checkWindow(panel, faults, surface.name + ", the panel opened again");
        checkStored(panel, faults, surface.name);
    }
    panel.restart();
    for (const Surface& surface : all) {
        surface.reach(panel);
        checkWindow(panel, faults, surface.name + ", after a restart");
    }
    checkStored(panel, faults, "after a restart");
    return faults.text();
}

// ---- the stored workspace and its import ----

// The text as a note kept it before pastes were bounded, for the texts that come as rich text: the
// highlighted code in one paragraph (its lines joined by U+2028) with a style a word, the lines
// of the large style in that one style. Nothing for the others.
std::optional<RichText> storedRichText(const HostileText& text) {
    if (text.html.empty())
        return std::nullopt;
    RichText rich;
    if (text.html.find("1000pt") != std::string::npos) {
        rich = RichText::plain(text.text);
        rich.styles.front().pointSize = TextStyle::kMaximumPointSize;
        return rich;
    }
    for (const char c : text.text)
        rich.text += c == '\n' ? std::string("\u2028") : std::string(1, c);
    for (int color = 0; color < 5; ++color) {
        TextStyle style = TextStyle::fallback();
        style.foreground = TextColor::rgba(0.2 * color, 0.5, 1 - 0.2 * color, 1);
        rich.styles.push_back(style);
    }
    // A run a word with the break after it; every character is one UTF-16 unit.
    std::uint32_t length = 0;
    for (const char c : text.text) {
        ++length;
        if (c == ' ' || c == '\n') {
            rich.runs.push_back({length, static_cast<std::uint32_t>(rich.runs.size() % 5)});
            length = 0;
        }
    }
    if (length > 0)
        rich.runs.push_back({length, static_cast<std::uint32_t>(rich.runs.size() % 5)});
    return rich;
}

// `text` cut to at most `bytes` bytes where a UTF-8 sequence starts.
std::string prefix(const std::string& text, std::size_t bytes) {
    if (text.size() <= bytes)
        return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
        --bytes;
    return text.substr(0, bytes);
}

// Keys of the file whose values are Base64 bytes: the folder's path and the notes' formatting.
bool holdsBytes(const std::string& key) {
    return key == "folderBookmark" || key == "noteFormatting" || key == "formatting";
}

// The workspace file of one project whose every text field (names, repository, Vercel projects,
// folder, scopes, focus intention, scratchpad, a saved note's title and body) holds the text, or
// the longest opening of it the reader takes; its byte fields hold the text's bytes (the notes'
// formatting, for the rich texts, the text as a note kept it). Each field is tried alone over the
// plain project, so finding what the reader takes costs a few small reads; the file is made once
// per text and shared by the rows that read it.
std::string hostileWorkspaceFile(const HostileText& text) {
    static std::map<std::string, std::string> made;
    if (const auto found = made.find(text.name); found != made.end())
        return found->second;
    WorkspaceProject project("Acme Storefront", "acme/storefront", "A scratchpad", "Ship the release", false);
    project.setVercelProjects({VercelConfiguration("prj_storefront", "team_acme", std::string("storefront")),
                               VercelConfiguration("prj_docs", "team_acme", std::string("docs"))});
    project.folderPath = "/home/user/acme";
    project.folderBookmark = "/home/user/acme";
    project.snippets = std::vector<CodeSnippet>{CodeSnippet("Deploy steps", "Text", "npm run deploy")};
    project.gitlabProject = "acme/storefront";
    project.datafastWebsiteID = "acme.dev";
    project.sentryProject = "acme/checkout";
    project.supabaseProject = "lkjhgfdsapoiuytrewqa";
    project.linearProjectID = "";
    const nlohmann::json plain = nlohmann::json::parse(Workspace(project).encode());
    const std::optional<RichText> rich = storedRichText(text);
    const std::optional<std::string> blob = rich ? NoteFormatting::encode(*rich) : std::nullopt;
    const std::string bytes = blob ? *blob : text.text;
    const std::string whole = rich ? rich->text : text.text;
    // Each string of the project by its place, and the values to try there, longest first.
    std::vector<std::pair<nlohmann::json::json_pointer, std::vector<std::string>>> places;
    std::function<void(const nlohmann::json&, const nlohmann::json::json_pointer&)> collect =
        [&](const nlohmann::json& value, const nlohmann::json::json_pointer& at) {
            for (auto item = value.begin(); item != value.end(); ++item) {
                const nlohmann::json::json_pointer place =
                    value.is_object() ? at / item.key()
                                      : at / static_cast<std::size_t>(std::distance(value.begin(), item));
                if (item.value().is_structured()) {
                    collect(item.value(), place);
                } else if (item.value().is_string()) {
                    if (value.is_object() && holdsBytes(item.key())) {
                        places.push_back({place, {base64Encode(bytes)}});
                    } else if (!text.bytes) {
                        // Text that is no UTF-8 cannot stand in a JSON text; the whole file would be refused.
                        std::vector<std::string> tries;
                        for (const std::size_t most : {whole.size(), std::size_t{100'000}, std::size_t{4'096},
                                                       std::size_t{160}, std::size_t{40}})
                            tries.push_back(prefix(whole, most));
                        places.push_back({place, std::move(tries)});
                    }
                }
            }
        };
    const nlohmann::json::json_pointer projectAt("/projects/0");
    collect(plain.at(projectAt), projectAt);
    const auto reads = [](const nlohmann::json& file) {
        try {
            Workspace::decode(file.dump());
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    nlohmann::json file = plain;
    for (const auto& [place, tries] : places) {
        for (const std::string& value : tries) {
            nlohmann::json alone = plain;
            alone[place] = value;
            if (reads(alone)) {
                file[place] = value;
                break;
            }
        }
    }
    // Every field at once reads too (the file is well within its size); if not, the rows say so.
    return made.emplace(text.name, reads(file) ? file.dump() : std::string()).first->second;
}

// The editors of the shown page: Select all + Delete and undo over what they were filled with.
void editStoredText(HostilePanel& panel, Faults& faults, const std::string& where) {
    for (const QPointer<QWidget>& field : panel.editableFields()) {
        if (field == nullptr || qobject_cast<QTextEdit*>(field) == nullptr)
            continue;
        const std::string key = fieldKey(*field);
        panel.key(field, Qt::Key_End, Qt::ControlModifier);
        checkWindow(panel, faults, where + ": " + key + ", Ctrl+End");
        panel.key(field, Qt::Key_A, Qt::ControlModifier);
        panel.key(field, Qt::Key_Delete);
        checkWindow(panel, faults, where + ": " + key + ", Select all + Delete");
        panel.key(field, Qt::Key_Z, Qt::ControlModifier);
        checkWindow(panel, faults, where + ": " + key + ", undo");
        panel.key(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        checkWindow(panel, faults, where + ": " + key + ", redo");
    }
}

// The panel over the hostile workspace file, stored in place of the workspace or imported as an
// export: every surface shown, the notes' editors edited, the panel closed and opened, and (for
// the stored file) a restart.
std::string walkStored(const HostileText& text, bool imported) {
    Faults faults;
    const std::string file = hostileWorkspaceFile(text);
    if (file.empty())
        return "the hostile workspace file does not read as a whole";
    HostilePanel panel([&](test::ModelHarness& harness) {
        if (imported)
            return;
        std::filesystem::create_directories(harness.folder.path() / "data");
        std::ofstream(harness.folder.path() / "data" / "workspace.json", std::ios::binary) << file;
    });
    if (imported) {
        const std::filesystem::path exported = panel.harness().folder.path() / "export.json";
        std::ofstream(exported, std::ios::binary) << file;
        panel.facets().data.importWorkspace();
        panel.harness().dialogs->answer(exported);
        panel.settle();
        if (panel.model().workspace().projects().size() != 2)
            faults.add("the import", "the file was not imported");
    }
    if (panel.model().workspace().selected().name == "My first project")
        faults.add("the stored file", "the hostile project is not the one shown");
    const std::vector<Surface> all = surfaces(panel);
    for (const Surface& surface : all) {
        surface.reach(panel);
        checkWindow(panel, faults, surface.name);
        if (surface.name == "tab Notes" || surface.group == "note")
            editStoredText(panel, faults, surface.name);
    }
    panel.close();
    panel.open();
    checkWindow(panel, faults, "the panel opened again");
    checkStored(panel, faults, "the stored file");
    // What an import stores reads back as it is (checked just above), so a restart after it is
    // the stored file's row again.
    if (imported)
        return faults.text();
    panel.restart();
    for (const Surface& surface : all) {
        surface.reach(panel);
        checkWindow(panel, faults, surface.name + ", after a restart");
    }
    checkStored(panel, faults, "after a restart");
    return faults.text();
}

// ---- a provider's names inside our sentences ----

constexpr const char* kChoice = "This token can see several websites. Enter the ID of the one to watch: ";
constexpr const char* kWebsiteID = "66f1c2a9b3e4d5f6a7b8c9d0";
constexpr const char* kSupabaseRef = "lkjhgfdsapoiuytrewqa";

// The answers of a DataFast token and a Supabase token that see two websites (projects), the
// first named by the text.
void answerWithTwoNamed(test::RoutedSession& routes, const std::string& name) {
    routes.route("/admin/websites", 200,
                 nlohmann::json{{"status", "success"},
                                {"data",
                                 {{{"_id", kWebsiteID}, {"name", name}},
                                  {{"_id", "670a1b2c3d4e5f6a7b8c9d0e"}, {"name", "Alpha Shop"}}}}}
                     .dump());
    routes.route("api.supabase.com/v1/projects", 200,
                 nlohmann::json{{{"id", kSupabaseRef}, {"name", name}},
                                {{"id", "qazwsxedcrfvtgbyhnuj"}, {"name", "Billing"}}}
                     .dump());
}

// Every text the window shows that holds the choice: each a bounded line with our words whole and
// in our direction around the names.
void checkChoiceSentences(HostilePanel& panel, Faults& faults, const std::string& where,
                          const std::vector<std::string>& ownWords) {
    std::size_t shown = 0;
    const auto consider = [&](const QWidget& widget, const char* what, const QString& text) {
        const std::string utf8 = bytesOf(text);
        if (utf8.find("several websites") == std::string::npos)
            return;
        ++shown;
        const std::string found = test::sentenceFaults(utf8, ownWords);
        if (!found.empty())
            faults.add(where, className(widget) + " " + what + ":\n" + found);
    };
    for (const QWidget* widget : panel.view().findChildren<const QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            consider(*widget, "text", label->text());
        consider(*widget, "tooltip", widget->toolTip());
        consider(*widget, "accessible name", widget->accessibleName());
    }
    if (shown == 0)
        faults.add(where, "the choice is not shown");
}

// A DataFast account token and a Supabase token with the website (project) left empty, when the
// token sees several: the connect form's checklist and the page's notice name them in one of our
// sentences. Whatever a name holds, that sentence is drawn bounded, keeps our words in order and
// in our direction, and the form stays as wide as the panel (a megabyte name once froze the panel
// for seconds and laid the form out eight million pixels wide). One panel for every text.
TEST(HostileProviderTextTest, OurSentencesAroundAProvidersNamesStayBoundedWhereTheyAreDrawn) {
    auto routes = std::make_shared<test::RoutedSession>();
    Faults faults;
    HostilePanel panel([&](test::ModelHarness& harness) { harness.integrationSession = routes; });
    const struct {
        IntegrationKind kind;
        const char* key;
        std::vector<std::string> ownWords;
    } kinds[] = {
        {IntegrationKind::datafast, "dft_abcdefghijklmnop", {kChoice, " (", kWebsiteID, "), Alpha Shop ("}},
        {IntegrationKind::supabase, "sbp_abcdefghijklmnop", {kChoice, " (", kSupabaseRef, "), Billing ("}},
    };
    for (const HostileText& text : test::hostileTexts()) {
        // Bytes that are no UTF-8 cannot stand in a JSON answer: the list would not be read at all.
        if (text.bytes)
            continue;
        answerWithTwoNamed(*routes, text.text);
        for (const auto& tried : kinds) {
            const std::string where = std::string(rawValue(tried.kind)) + " around " + text.name;
            openPane(panel, SettingsPane::integrations);
            panel.click(panel.find<CatalogRow>(
                [&](CatalogRow& entry) { return entry.row().source == SettingsConnection::of(tried.kind); }));
            auto* form = panel.find<IntegrationConnectFormView>();
            if (form == nullptr) {
                faults.add(where, "the connect form is not shown");
                continue;
            }
            form->keyField()->editor()->setText(QString::fromLatin1(tried.key));
            panel.settle();
            form = panel.find<IntegrationConnectFormView>();
            panel.key(form->keyField()->editor(), Qt::Key_Return);
            checkWindow(panel, faults, where);
            checkChoiceSentences(panel, faults, where, tried.ownWords);
            form = panel.find<IntegrationConnectFormView>();
            const int room = panel.view().width();
            if (form != nullptr && (form->width() > room || form->minimumSizeHint().width() > room))
                faults.add(where, "the connect form is laid out " + std::to_string(form->width()) +
                                      " px wide (asks for at least " +
                                      std::to_string(form->minimumSizeHint().width()) + ") in a panel of " +
                                      std::to_string(room));
            panel.facets().integrations.dropAttempt(tried.kind);
            panel.settle();
        }
    }
    EXPECT_EQ(faults.text(), "");
}

// ---- the ways into the notes' editor and the tools' input besides a paste ----

// A key press carrying `text`, as a keyboard layout or a compose key sends a character.
void typeCharacter(QWidget& target, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&target, &release);
}

// A drag from another application's editor over `target` (an editor's viewport or a line field)
// and dropped there, moving the text. True when any step of it was accepted.
bool dropOnto(QWidget& target, const std::string& text) {
    QMimeData data;
    data.setText(QString::fromStdString(text));
    QDragEnterEvent enter(QPoint(4, 4), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    QDragMoveEvent move(QPoint(4, 4), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &move);
    QDropEvent drop(QPointF(4, 4), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &drop);
    const auto taken = [](const QDropEvent& event) {
        return event.isAccepted() && event.dropAction() != Qt::IgnoreAction;
    };
    return taken(enter) || taken(move) || taken(drop);
}

// Marks pasted in front of marks, an input method's commit of 3,000 marks, 200 typed marks, drops
// (past the limit, and of one letter with 20,000 marks), each followed by undo and redo, into the
// scratchpad, a saved note (body and title) and the tools' input; each step drawn and checked as
// the table's rows are. A drop the place refuses must be refused to its source.
std::string walkEditing() {
    Faults faults;
    HostilePanel panel;
    const std::string marks = test::withMarks(20'000);
    struct Place {
        std::string name;
        std::function<void(HostilePanel&)> reach;
        std::function<QWidget*(HostilePanel&)> field;
        std::size_t limitBytes;
    };
    const Place places[] = {
        {"the scratchpad", [](HostilePanel& shown) { selectTab(shown, Tab::of(Section::notes)); },
         [](HostilePanel& shown) -> QWidget* { return shown.find<RichTextEditor>(); }, 1'000'000},
        {"a saved note", openSavedNote,
         [](HostilePanel& shown) -> QWidget* { return shown.find<RichTextEditor>(); }, 100'000},
        {"the tools' input",
         [](HostilePanel& shown) {
             selectTab(shown, Tab::of(Section::tools));
             if (auto* tools = shown.find<ToolsView>())
                 shown.click(tools->toolEntry(DeveloperTool::urlEncode));
         },
         [](HostilePanel& shown) -> QWidget* {
             auto* tools = shown.find<ToolsView>();
             return tools != nullptr ? tools->input() : nullptr;
         },
         kDeveloperToolInputLimit},
    };
    const auto undoRedo = [&](const Place& place, const std::string& where) {
        panel.key(place.field(panel), Qt::Key_Z, Qt::ControlModifier);
        checkWindow(panel, faults, where + ", undo");
        panel.key(place.field(panel), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        checkWindow(panel, faults, where + ", redo");
        checkStored(panel, faults, where);
    };
    for (const Place& place : places) {
        place.reach(panel);
        QWidget* field = place.field(panel);
        if (field == nullptr) {
            faults.add(place.name, "not shown");
            continue;
        }
        auto* scroll = qobject_cast<QAbstractScrollArea*>(field);
        QWidget& dropTarget = scroll != nullptr ? *scroll->viewport() : *field;
        field->setFocus(Qt::OtherFocusReason);

        for (int i = 0; i < 50; ++i) {
            QApplication::clipboard()->setText(QString::fromStdString(test::withMarks(64, "")));
            QTest::keyClick(field, Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
        panel.settle();
        checkWindow(panel, faults, place.name + ", marks pasted in front of marks");
        undoRedo(place, place.name + ", marks pasted in front of marks");

        QInputMethodEvent commit;
        commit.setCommitString(QString::fromStdString(test::withMarks(3'000)));
        QCoreApplication::sendEvent(place.field(panel), &commit);
        panel.settle();
        checkWindow(panel, faults, place.name + ", an input method's commit");
        undoRedo(place, place.name + ", an input method's commit");

        typeCharacter(*place.field(panel), QStringLiteral("e"));
        for (int i = 0; i < 200; ++i)
            typeCharacter(*place.field(panel), QStringLiteral("\u0301"));
        panel.settle();
        checkWindow(panel, faults, place.name + ", typed marks");
        undoRedo(place, place.name + ", typed marks");

        if (dropOnto(dropTarget, std::string(place.limitBytes + 1, 'd')))
            faults.add(place.name, "a drop past its limit was taken");
        panel.settle();
        checkWindow(panel, faults, place.name + ", a drop past its limit");
        dropOnto(dropTarget, marks);
        panel.settle();
        checkWindow(panel, faults, place.name + ", a drop of marks");
        undoRedo(place, place.name + ", a drop of marks");
    }
    // A saved note's title: a drop past its 100 characters is refused; one of marks is cut.
    openSavedNote(panel);
    if (auto* notes = panel.find<NotesView>()) {
        if (dropOnto(*notes->titleField(), std::string(150, 't')))
            faults.add("a note's title", "a drop past its limit was taken");
        dropOnto(*notes->titleField(), marks);
        panel.settle();
        checkWindow(panel, faults, "a note's title, drops");
        checkStored(panel, faults, "a note's title");
    }
    panel.close();
    panel.open();
    checkWindow(panel, faults, "the panel opened again");
    return faults.text();
}

TEST(HostileEditingTest, EveryWayIntoTheNotesAndTheToolsKeepsItWithinBounds) {
    EXPECT_EQ(walkEditing(), "");
}

class HostileTextTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(HostileTextTest, TheStoredWorkspaceFileHoldingItOpensWithinBounds) {
    const HostileText& text = test::hostileTexts()[GetParam()];
    EXPECT_EQ(walkStored(text, false), "") << text.name;
}

TEST_P(HostileTextTest, AnImportHoldingItOpensWithinBounds) {
    const HostileText& text = test::hostileTexts()[GetParam()];
    EXPECT_EQ(walkStored(text, true), "") << text.name;
}

TEST_P(HostileTextTest, EveryFieldKeepsItWithinBounds) {
    const HostileText& text = test::hostileTexts()[GetParam()];
    EXPECT_EQ(walkFields(text), "") << text.name;
}

INSTANTIATE_TEST_SUITE_P(EachText, HostileTextTest,
                         ::testing::Range<std::size_t>(0, test::hostileTexts().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& row) {
                             std::string name = test::hostileTexts()[row.param].name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace hostile_text_test
} // namespace quillbrook
