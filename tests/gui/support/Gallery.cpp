/*
 * Draws widgets off screen in each appearance, panel size and language asked for, runs a layout
 * check on them and writes PNGs. The render functions loop over variants: each sets the panel size
 * and language, builds a fresh widget or open panel, lets its events run, checks it and saves it.
 * Region sizes and palettes come from a real open panel built over a test model, measured once and
 * then cached. The language environment and the sidebar flag are shared by the whole process, so
 * they are set before a build runs and put back once the loop ends.
 */
#include "support/Gallery.h"

#include "app/design/Metrics.h"
#include "gui/design/PageFrame.h"
#include "gui/navigation/ContentArea.h"
#include "gui/shell/NotchRootView.h"
#include "support/LayoutCheck.h"
#include "support/ModelHarness.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace quillbrook::test {
namespace gallery_detail {

// The open panel's root view over a model at `size` in `appearance`, laid out as the controller
// leaves it once open; `look` reads what the gallery needs from it.
template <typename Result>
Result fromOpenPanel(PanelSize size, Appearance appearance, const std::function<Result(NotchRootView&)>& look,
                     NavigationStyle navigation = NavigationStyle::tabs,
                     const std::function<void(ModelHarness&)>& prepare = {}) {
    // The caller's panel size comes back afterwards, whatever it was.
    struct Restore {
        // Both values are read as the struct is made, before prepareOpenPanel changes the panel
        // size. Being declared first, it is destroyed last, so the view and harness are torn down
        // before the old metrics return.
        double scale = Metrics::scale();
        bool compact = Metrics::isCompact();
        ~Restore() { Metrics::set(scale, compact); }
    } restore;
    // The harness must outlive the view, which is built on its root; declaring it first makes the
    // view go first.
    ModelHarness harness;
    ModelCore& model = harness.build();
    // The standard open-panel state goes in before the caller's prepare, so prepare can override
    // any of it, and both finish before the view is constructed.
    Gallery::prepareOpenPanel(model, size, navigation);
    if (prepare)
        prepare(harness);
    NotchRootView view(harness.root());
    Gallery::openPanel(view, model, size, appearance);
    // The view and harness die as this returns, so the result must be a value of its own (a
    // palette, a size, a bool), not a pointer or reference into the view.
    return look(view);
}

// The scroll area under `root` that hides most of its content, and how much it hides.
std::pair<const QAbstractScrollArea*, int> overflowing(const QWidget& root) {
    // Stays null and 0 when nothing overflows; on a tie the first area found wins. The search
    // covers descendants, not the root itself.
    std::pair<const QAbstractScrollArea*, int> most{nullptr, 0};
    for (const QAbstractScrollArea* scroll : root.findChildren<const QAbstractScrollArea*>()) {
        // Areas on hidden pages would otherwise make the picture grow for content nobody sees.
        if (!scroll->isVisibleTo(&root))
            continue;
        // In an area that scrolls by pixels, the bar's maximum is the content height less the
        // viewport height: 700 of content in a 500 viewport gives 200.
        const int hidden = scroll->verticalScrollBar()->maximum();
        if (hidden > most.second)
            most = {scroll, hidden};
    }
    return most;
}

// Set while a page is drawn beside the sidebar.
bool besideSidebar = false;

// Lets every posted show, layout request and resize run, however deep the cascade goes.
void settle() {
    // Timers and other events run by processEvents can post new layout work, so the pair is
    // repeated. The count is fixed; nothing tests whether the queue has gone quiet.
    for (int round = 0; round < 12; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QImage picture(QWidget& root) {
    // Twice the pixels with a device pixel ratio of 2 keeps painting in widget coordinates: a 400
    // by 300 widget gives an 800 by 600 image.
    QImage image(root.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    // A new QImage holds uninitialised pixels and the render below is not asked for the window
    // background, so the fill has to come first.
    image.fill(root.palette().color(QPalette::Window));
    root.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace gallery_detail

// Light in Spanish becomes light, the size's raw value and es, joined by hyphens. The raw value is
// read up to its terminating null, so it must have one.
QString Gallery::Variant::suffix() const {
    return QStringLiteral("%1-%2-%3")
        .arg(appearance == Appearance::Dark ? QStringLiteral("dark") : QStringLiteral("light"),
             QString::fromUtf8(rawValue(size).data()), QString::fromStdString(language));
}

// Appearance varies slowest and language fastest. With three panel sizes that makes 12 variants,
// or 6 without Spanish. The language is compared as a std::string because comparing two char
// pointers would compare addresses.
std::vector<Gallery::Variant> Gallery::variants(bool spanish) {
    std::vector<Variant> out;
    for (Appearance appearance : {Appearance::Light, Appearance::Dark})
        for (PanelSize size : kAllPanelSizes)
            for (const char* language : {"en", "es"})
                if (spanish || std::string(language) == "en")
                    out.push_back({appearance, size, language});
    return out;
}

// Starts from the default environment each time, so tables given to an earlier call do not linger.
// The setting lasts until the environment is set again, which the render functions do at their
// end.
void Gallery::useLanguage(const std::string& language, std::shared_ptr<const LocalizationTables> tables) {
    AppStrings::Environment environment = AppStrings::defaultEnvironment();
    if (tables)
        environment.tables = std::move(tables);
    // The language is captured by value because the environment outlives this call's argument.
    environment.storedLanguage = [language] { return std::optional<std::string>(language); };
    AppStrings::setEnvironment(environment);
}

bool Gallery::besideSidebar() {
    return gallery_detail::besideSidebar;
}

// Nothing here puts the earlier panel size back; fromOpenPanel does that for its own calls, and
// any other caller has to see to it.
void Gallery::prepareOpenPanel(ModelCore& model, PanelSize size, NavigationStyle navigation) {
    ScopedPanelSize::apply(size);
    model.setShowOnboarding(false);
    model.settings().setNavigationStyle(navigation);
    model.settings().setPanelSize(size);
    model.setCameraWidth(0);
    // The same 32 is part of the view's height in openPanel, so the two must change together.
    model.setTopHeight(32);
    model.setPanelWidth(quillbrook::width(size));
    model.setContentHeight(quillbrook::contentHeight(size));
}

void Gallery::openPanel(NotchRootView& view, ModelCore& model, PanelSize size, Appearance appearance) {
    // Has to be set before show, or a real window would appear.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.setAppearance(appearance);
    // Leaves 80 across and 40 down beyond the panel: a panel 600 wide with 400 of content gives a
    // view of 680 by 472. Fractions are cut off before the margins are added.
    view.resize(static_cast<int>(quillbrook::width(size)) + 80,
                static_cast<int>(32 + quillbrook::contentHeight(size)) + 40);
    model.setIsExpanded(true);
    model.setContentReady(true);
    view.setExpansion(1);
    view.setContentOpacity(1);
    view.show();
    view.refreshNow();
    QCoreApplication::processEvents();
}

void Gallery::settle() {
    gallery_detail::settle();
}

// Neither settles nor checks the widget, so call settle first if layout is still pending. False
// means the file could not be written.
bool Gallery::savePicture(QWidget& root, const QString& area, const QString& name) {
    return gallery_detail::picture(root).save(directory(area) + QLatin1Char('/') + name +
                                              QStringLiteral(".png"));
}

QPalette Gallery::paletteFor(Appearance appearance) {
    // Read once per appearance from the shell itself, so the gallery shows what its palette does.
    static std::map<Appearance, QPalette> palettes;
    // The first request for an appearance builds a whole panel; later ones return the stored copy,
    // so a palette changed during the run is not picked up.
    const auto found = palettes.find(appearance);
    if (found != palettes.end())
        return found->second;
    const QPalette palette = gallery_detail::fromOpenPanel<QPalette>(
        PanelSize::regular, appearance, [](NotchRootView& view) { return view.palette(); });
    palettes.emplace(appearance, palette);
    return palette;
}

QSize Gallery::regionSize(PanelSize size, Region region) {
    // Keyed by size and region alone, so a region is taken to measure the same in every language
    // and appearance.
    static std::map<std::pair<PanelSize, Region>, QSize> sizes;
    const auto found = sizes.find({size, region});
    if (found != sizes.end())
        return found->second;
    const QSize measured = gallery_detail::fromOpenPanel<QSize>(
        size, Appearance::Light,
        [region](NotchRootView& view) {
            // The two content regions read the same widget; what tells them apart is the
            // navigation style passed below, which makes the panel lay it out beside the sidebar
            // or not.
            return region == Region::panel ? view.panelContent()->size() : view.content()->size();
        },
        region == Region::sidebarContent ? NavigationStyle::sidebar : NavigationStyle::tabs);
    sizes.emplace(std::pair{size, region}, measured);
    return measured;
}

QString Gallery::directory(const QString& area) {
    const QString path = QStringLiteral(QB_SCREENSHOTS_DIR) + QLatin1Char('/') + area;
    // Creates missing parents and succeeds if the folder exists. The result is not looked at; a
    // failure surfaces when the picture cannot be saved.
    QDir().mkpath(path);
    return path;
}

void Gallery::check(const QWidget& root, const QString& picture) {
    const std::vector<LayoutCheck::Problem> problems = LayoutCheck::problems(root, picture);
    // An EXPECT rather than an ASSERT, so the caller goes on and the faulty picture is still
    // written for someone to look at.
    EXPECT_TRUE(problems.empty()) << picture.toStdString() << ":\n" << LayoutCheck::describe(problems);
}

bool Gallery::save(QWidget& sheet, int width, const QString& area, const QString& name,
                   std::optional<int> height) {
    sheet.setAttribute(Qt::WA_DontShowOnScreen);
    sheet.setFixedWidth(width);
    sheet.show();
    // Width is fixed before this because wrapped text needs it to know its height. A natural
    // height of 180 with a minimum of 200 gives 200, while a height passed in is used as it
    // stands, even below the minimum.
    const int natural = sheet.hasHeightForWidth() ? sheet.heightForWidth(width) : sheet.sizeHint().height();
    sheet.setFixedHeight(height.value_or(std::max(natural, sheet.minimumSizeHint().height())));
    gallery_detail::settle();
    check(sheet, area + QLatin1Char('/') + name);
    return gallery_detail::picture(sheet).save(directory(area) + QLatin1Char('/') + name +
                                               QStringLiteral(".png"));
}

bool Gallery::saveRegion(QWidget& root, QSize size, const QString& area, const QString& name) {
    root.setAttribute(Qt::WA_DontShowOnScreen);
    root.setFixedSize(size);
    root.show();
    gallery_detail::settle();
    // Checked at the region's true size, before the growth below hides any overflow a user would
    // meet.
    check(root, area + QLatin1Char('/') + name);
    // The rest of a scrolling page below the fold, so the picture shows all of it; drawn once,
    // at the height that shows it all.
    for (int round = 0; round < 3; ++round) {
        // A region 400 high whose area hides 250 grows to 650. Layout may not give all the new
        // height to that area, or another may still overflow, so it measures again, up to three
        // times.
        const int hidden = gallery_detail::overflowing(root).second;
        if (hidden <= 0)
            break;
        root.setFixedHeight(root.height() + hidden);
        gallery_detail::settle();
    }
    QImage image = gallery_detail::picture(root);
    if (root.height() > size.height()) {
        // The painter has to end before the image is saved, which the closing brace sees to. Its
        // coordinates are logical, so for a region 400 high the line is centred at 399.5, in the
        // region's last row.
        QPainter painter(&image);
        painter.setPen(QPen(root.palette().color(QPalette::Highlight), 1, Qt::DashLine));
        painter.drawLine(QPointF(0, size.height() - 0.5), QPointF(root.width(), size.height() - 0.5));
    }
    return image.save(directory(area) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

std::unique_ptr<QWidget> Gallery::makeSheet(Appearance appearance, int margin) {
    auto sheet = std::make_unique<QWidget>();
    sheet->setPalette(paletteFor(appearance));
    sheet->setAutoFillBackground(true);
    // columnOf casts the sheet's layout to QBoxLayout without a check, so this must stay a box
    // layout. The sheet owns it.
    auto* column = new QVBoxLayout(sheet.get());
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(12);
    return sheet;
}

std::vector<Gallery::Variant> Gallery::sidebarVariants(bool spanish) {
    // The layout is the same in both appearances, so light alone shows it.
    std::vector<Variant> out;
    for (const Variant& variant : variants(spanish))
        if (variant.appearance == Appearance::Light)
            out.push_back(variant);
    return out;
}

void Gallery::render(const QString& area, const QString& name, const std::function<void(QWidget&)>& build,
                     std::optional<int> fixedWidth, std::shared_ptr<const LocalizationTables> tables,
                     bool spanish) {
    // A sheet of fixed width does not depend on the panel's regions, so it skips the sidebar pass
    // and returns early.
    if (fixedWidth) {
        for (const Variant& variant : variants(spanish)) {
            const QString file = name + QLatin1Char('-') + variant.suffix();
            // Declared before the sheet, so the sheet is built, saved and destroyed while this
            // size holds.
            ScopedPanelSize panel(variant.size);
            useLanguage(variant.language, tables);
            // The first sheet of an appearance opens a regular panel to read its palette;
            // fromOpenPanel restores this variant's metrics before build runs.
            std::unique_ptr<QWidget> sheet = makeSheet(variant.appearance);
            build(*sheet);
            EXPECT_TRUE(save(*sheet, *fixedWidth, area, file)) << file.toStdString();
        }
        AppStrings::setEnvironment(AppStrings::defaultEnvironment());
        return;
    }
    const auto page = [&](const Variant& variant, Region region, const QString& file) {
        ScopedPanelSize panel(variant.size);
        const QSize size = regionSize(variant.size, region);
        useLanguage(variant.language, tables);
        std::unique_ptr<QWidget> root = makeSheet(variant.appearance, 0);
        // Adding the frame to the column gives it to the root, which deletes it after the picture.
        auto* frame = new PageFrame;
        columnOf(*root)->addWidget(frame);
        // Shown before the content is built, as a page is, so what the build measures is laid out.
        root->setAttribute(Qt::WA_DontShowOnScreen);
        root->setFixedSize(size);
        root->show();
        build(*frame->widget());
        EXPECT_TRUE(saveRegion(*root, size, area, file)) << file.toStdString();
    };
    for (const Variant& variant : variants(spanish))
        page(variant, Region::content, name + QLatin1Char('-') + variant.suffix());
    // Read through besideSidebar by builds that draw part of the shell, so it must be cleared
    // again before ordinary pages are drawn.
    gallery_detail::besideSidebar = true;
    for (const Variant& variant : sidebarVariants(spanish))
        page(variant, Region::sidebarContent, name + QStringLiteral("-sidebar-") + variant.suffix());
    gallery_detail::besideSidebar = false;
    AppStrings::setEnvironment(AppStrings::defaultEnvironment());
}

void Gallery::renderOpenPanel(const QString& area, const QString& name,
                              const std::function<void(ModelCore&)>& prepare) {
    renderOpenPanelOver(area, name, [&prepare](ModelHarness& harness) {
        // The harness has built its model by the time fromOpenPanel calls this, and an empty
        // prepare is allowed.
        if (prepare)
            prepare(harness.model->core());
    });
}

void Gallery::renderOpenPanelOver(const QString& area, const QString& name,
                                  const std::function<void(ModelHarness&)>& prepare, bool sidebar) {
    std::vector<std::pair<Variant, NavigationStyle>> shown;
    for (const Variant& variant : variants())
        shown.emplace_back(variant, NavigationStyle::tabs);
    if (sidebar)
        for (const Variant& variant : sidebarVariants())
            shown.emplace_back(variant, NavigationStyle::sidebar);
    for (const auto& [variant, navigation] : shown) {
        const QString file =
            name +
            (navigation == NavigationStyle::sidebar ? QStringLiteral("-sidebar-") : QStringLiteral("-")) +
            variant.suffix();
        // Set before the harness and view exist, so texts made while they are constructed are
        // already in this language.
        useLanguage(variant.language);
        const auto save = [&](NotchRootView& view) {
            // Pins the size openPanel chose, so that settling cannot let the layout resize the
            // view. The picture is not extended for scrolled content, unlike in saveRegion.
            view.setFixedSize(view.size());
            gallery_detail::settle();
            check(view, area + QLatin1Char('/') + file);
            return gallery_detail::picture(view).save(directory(area) + QLatin1Char('/') + file +
                                                      QStringLiteral(".png"));
        };
        const auto prepareInLanguage = [&](ModelHarness& harness) {
            // The model's own setting is made to agree with the environment, ahead of prepare,
            // which may still change it.
            harness.model->core().settings().setLanguage(variant.language);
            if (prepare)
                prepare(harness);
        };
        EXPECT_TRUE(gallery_detail::fromOpenPanel<bool>(variant.size, variant.appearance, save, navigation,
                                                        prepareInLanguage))
            << file.toStdString();
    }
    AppStrings::setEnvironment(AppStrings::defaultEnvironment());
}

void Gallery::renderRegion(const QString& area, const QString& name, const std::function<QWidget*()>& build,
                           Region region, std::shared_ptr<const LocalizationTables> tables, bool spanish) {
    const auto draw = [&](const Variant& variant, Region shown, const QString& file) {
        ScopedPanelSize panel(variant.size);
        const QSize size = regionSize(variant.size, shown);
        useLanguage(variant.language, tables);
        std::unique_ptr<QWidget> root = makeSheet(variant.appearance, 0);
        // The root takes ownership and deletes the widget after each picture, so build must return
        // a new one on every call. Unlike in render, it is built before the root is shown.
        columnOf(*root)->addWidget(build());
        EXPECT_TRUE(saveRegion(*root, size, area, file)) << file.toStdString();
    };
    for (const Variant& variant : variants(spanish))
        draw(variant, region, name + QLatin1Char('-') + variant.suffix());
    // What fills the page's rectangle is drawn beside the sidebar too.
    if (region == Region::content) {
        gallery_detail::besideSidebar = true;
        for (const Variant& variant : sidebarVariants(spanish))
            draw(variant, Region::sidebarContent, name + QStringLiteral("-sidebar-") + variant.suffix());
        gallery_detail::besideSidebar = false;
    }
    AppStrings::setEnvironment(AppStrings::defaultEnvironment());
}

} // namespace quillbrook::test
