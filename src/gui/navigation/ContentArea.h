#pragma once

#include "app/model/AppModel.h"
#include "app/model/SettingField.h"
#include "gui/design/ViewLook.h"
#include "gui/navigation/ContentPage.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace quillbrook {

class ModelFacets;
class ThemedLabel;

// The part of the open panel that shows the page of the current tab. It builds one page at a
// time, keeps it while the page's identity stays (see `ContentPage`), and replaces it at once, with
// no transition, when the identity changes. A page is built for one look (language, panel size,
// accent): when the look changes, the shown page is built again, so every fixed text, font and
// accent it holds follows at once. While it is hidden nothing is built; the page follows when it is
// shown again. Until a page of a kind exists, a plain placeholder names the tab.
class ContentArea : public QWidget {
    Q_OBJECT

public:
    // Builds the page for `page`, or returns null for the placeholder.
    using PageFactory = std::function<QWidget*(const ContentPage& page)>;

    explicit ContentArea(AppModel& model, QWidget* parent = nullptr);
    // Stops following the model, then deletes the page while the area is still whole: what the
    // page's teardown publishes (a confirmation closing clears the dialog flag) reaches no part
    // of an area being destroyed.
    ~ContentArea() override;

    void setPageFactory(PageFactory factory);
    // The page shown, and what it was built for.
    QWidget* page() const { return m_page; }
    const ContentPage& shownPage() const { return m_shown; }
    // How many pages were built so far.
    int pagesBuilt() const { return m_built; }
    bool showsPlaceholder() const;
    // The placeholder's text: the current tab's title, localized.
    QString placeholderText() const;

Q_SIGNALS:
    // A new page (or the placeholder) is shown.
    void pageBuilt(QWidget* page);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onPublished(AppModel::Field field);
    void onSettingChanged(SettingField field);
    void follow();
    // Follows on the next turn of the event loop: a look change comes from a control inside the
    // page, which must not be deleted under its own signal.
    void followLater();
    void build(const ContentPage& page);

    AppModel& m_model;
    ModelFacets& m_facets;
    PageFactory m_factory;
    QVBoxLayout* m_layout;
    QWidget* m_page = nullptr;
    ThemedLabel* m_placeholder = nullptr;
    ContentPage m_shown;
    ViewLook m_look;
    bool m_followQueued = false;
    int m_built = 0;
    bool m_stale = false;
    // The factory changed while hidden: the page is built anew when the area is next shown.
    bool m_factoryChanged = false;
};

} // namespace quillbrook
