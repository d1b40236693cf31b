// Renders every view of the design kit and the mascot in both appearances, at the three panel
// sizes and in English and Spanish, to PNGs for people to look at. It asserts only that each
// picture was written.

#include "gui/design/AdaptiveColumns.h"
#include "gui/design/AdaptiveStack.h"
#include "gui/design/BrandIcon.h"
#include "gui/design/Card.h"
#include "gui/design/ChecklistView.h"
#include "gui/design/DayChart.h"
#include "gui/design/EmptyState.h"
#include "gui/design/Eyebrow.h"
#include "gui/design/Footnote.h"
#include "gui/design/IconTile.h"
#include "gui/design/Notice.h"
#include "gui/design/RowTint.h"
#include "gui/design/SettingToggle.h"
#include "gui/design/SettingsGroup.h"
#include "gui/design/SettingsRow.h"
#include "gui/design/StatusPill.h"
#include "gui/design/Switch.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/TileRow.h"
#include "gui/design/ValidatedField.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/mascot/BlobArt.h"
#include "gui/mascot/BlobView.h"
#include "gui/mascot/MascotWing.h"
#include "gui/mascot/NotchAlertView.h"
#include "gui/navigation/ContentArea.h"
#include "gui/navigation/Sidebar.h"
#include "gui/navigation/TabBar.h"
#include "gui/settings/SoftwareUpdateSettings.h"
#include "gui/shell/AppIcon.h"

#include "app/design/AccentChoice.h"
#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "app/mascot/MascotController.h"
#include "core/text/AppStrings.h"
#include "support/Gallery.h"
#include "support/ManualScheduler.h"
#include "support/ModelHarness.h"
#include "support/ScopedPanelSize.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quillbrook {
namespace {

using test::ManualScheduler;
using test::ScopedPanelSize;

// Spanish for the sample texts of the gallery, the way the pages' tables will carry them.
std::shared_ptr<const LocalizationTables> galleryTables() {
    auto tables = std::make_shared<LocalizationTables>(*bundledLocalizationTables());
    StringTable& es = (*tables)["es"];
    const std::pair<const char*, const char*> entries[] = {
        {"Connection", "Conexión"},
        {"Ready", "Listo"},
        {"Building", "Compilando"},
        {"Failed", "Fallido"},
        {"Queued", "En cola"},
        {"Preview", "Vista previa"},
        {"Checks run every minute while the panel is open.",
         "Las comprobaciones se ejecutan cada minuto mientras el panel está abierto."},
        {"The token can read this repository but not its workflow runs.",
         "El token puede leer este repositorio, pero no sus ejecuciones de flujos de trabajo."},
        {"GitHub rejected the token. Create a new one and paste it again.",
         "GitHub rechazó el token. Crea uno nuevo y pégalo otra vez."},
        {"No deployments yet", "Todavía no hay despliegues"},
        {"Deployments show up here after the first push to a connected project.",
         "Los despliegues aparecen aquí después del primer envío a un proyecto conectado."},
        {"Personal access token", "Token de acceso personal"},
        {"Repository", "Repositorio"},
        {"Token", "Token"},
        {"Fine-grained tokens start with github_pat_", "Los tokens detallados empiezan por github_pat_"},
        {"Check the token's form", "Comprobar el formato del token"},
        {"Read the repository", "Leer el repositorio"},
        {"Read the workflow runs", "Leer las ejecuciones de flujos de trabajo"},
        {"Read the pull requests", "Leer las solicitudes de incorporación"},
        {"Save the token in the system keyring", "Guardar el token en el llavero del sistema"},
        {"Resource not accessible by personal access token",
         "Recurso no accesible con el token de acceso personal"},
        {"Sounds", "Sonidos"},
        {"Play a short cue when a deployment fails or a check passes.",
         "Reproducir un aviso breve cuando falla un despliegue o pasa una comprobación."},
        {"Notifications", "Notificaciones"},
        {"Off", "Desactivadas"},
        {"Desktop notifications", "Notificaciones de escritorio"},
        {"Only new failures are announced, at most one per refresh.",
         "Solo se anuncian los fallos nuevos, como mucho uno por actualización."},
        {"Quiet hours", "Horas de silencio"},
        {"Behaviour", "Comportamiento"},
        {"Automatic refresh", "Actualización automática"},
        {"Project folder", "Carpeta del proyecto"},
        {"Quillbrook reads the Git remote and the Vercel link of this folder and never writes to it.",
         "Quillbrook lee el remoto de Git y el enlace de Vercel de esta carpeta y nunca escribe en ella."},
        {"Choose…", "Elegir…"},
        {"Keys stay in the system keyring and never leave this computer.",
         "Las claves se quedan en el llavero del sistema y nunca salen de este ordenador."},
        {"Recent activity", "Actividad reciente"},
        {"Open", "Abrir"},
        {"Production deployment failed", "El despliegue de producción ha fallado"},
        {"Open pull requests", "Solicitudes de incorporación abiertas"},
        {"Waiting for review", "Esperando revisión"},
        {"Panel size", "Tamaño del panel"},
        {"Regular", "Normal"},
        {"Net payments", "Pagos netos"},
        {"Recurring revenue", "Ingresos recurrentes"},
    };
    for (const auto& [key, value] : entries)
        es[key] = value;
    return tables;
}

QBoxLayout* columnOf(QWidget& sheet) {
    return test::Gallery::columnOf(sheet);
}

void buildBrands(QWidget& sheet) {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(8);
    int column = 0;
    for (Brand brand : Brands::allCases()) {
        grid->addWidget(new BrandIcon(brand, 32, false), 0, column, Qt::AlignCenter);
        grid->addWidget(new BrandIcon(brand, 24, false), 1, column, Qt::AlignCenter);
        grid->addWidget(new BrandIcon(brand, 24, true), 2, column, Qt::AlignCenter);
        grid->addWidget(new BrandIcon(brand, 13, true), 3, column, Qt::AlignCenter);
        auto* name = new ThemedLabel(QString::fromUtf8(Brands::name(brand).data()), ViewFonts::system(10),
                                     Palette::secondary());
        grid->addWidget(name, 4, column, Qt::AlignCenter);
        ++column;
    }
    columnOf(sheet)->addLayout(grid);
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(10);
    for (const char* icon :
         {"gearshape", "bell.fill", "paintpalette.fill", "rectangle.3.group.fill", "lock.fill"})
        tiles->addWidget(new IconTile(icon, RowTint::github()));
    tiles->addWidget(new IconTile("exclamationmark.triangle.fill", RowTint::failure()));
    tiles->addWidget(new IconTile("clock", RowTint::warning()));
    tiles->addWidget(new IconTile("checkmark", Accent::color(AccentChoice::blue).light));
    tiles->addStretch(1);
    columnOf(sheet)->addLayout(tiles);
}

void buildViews(QWidget& sheet) {
    auto* card = new Card(12);
    card->contentLayout()->setSpacing(10);
    card->addWidget(new Eyebrow(QStringLiteral("Connection"), "key.fill"));
    auto* pills = new QHBoxLayout;
    pills->setSpacing(6);
    pills->addWidget(new StatusPill(QStringLiteral("Ready"), Tone::success));
    pills->addWidget(new StatusPill(QStringLiteral("Building"), Tone::warning));
    pills->addWidget(new StatusPill(QStringLiteral("Failed"), Tone::failure));
    pills->addWidget(new StatusPill(QStringLiteral("Queued"), Tone::neutral));
    pills->addWidget(new StatusPill(QStringLiteral("Preview"), Tone::accent));
    pills->addStretch(1);
    card->contentLayout()->addLayout(pills);
    card->addWidget(
        new Notice(QStringLiteral("Checks run every minute while the panel is open."), Tone::neutral));
    card->addWidget(new Notice(
        QStringLiteral("The token can read this repository but not its workflow runs."), Tone::warning));
    card->addWidget(new Notice(
        QStringLiteral("GitHub rejected the token. Create a new one and paste it again."), Tone::failure));
    columnOf(sheet)->addWidget(card);

    auto* row = new AdaptiveColumns;
    auto* fields = new Card(12);
    fields->contentLayout()->setSpacing(10);
    auto* empty = new ValidatedField(QStringLiteral("Repository"), QStringLiteral("owner/name"), false);
    empty->setProblem(QStringLiteral("Fine-grained tokens start with github_pat_"));
    fields->addWidget(empty);
    auto* good = new ValidatedField(QStringLiteral("Repository"), QStringLiteral("owner/name"), false);
    good->setText(QStringLiteral("quillbrook/panel"));
    fields->addWidget(good);
    auto* bad =
        new ValidatedField(QStringLiteral("Personal access token"), QStringLiteral("github_pat_…"), true);
    bad->setText(QStringLiteral("ghp_0123456789"));
    bad->setProblem(QStringLiteral("Fine-grained tokens start with github_pat_"));
    fields->addWidget(bad);
    row->addColumn(fields);

    auto* checks = new Card(12);
    checks->contentLayout()->setSpacing(12);
    auto* list = new ChecklistView;
    list->setChecks({
        {"format", "Check the token's form", std::nullopt, ConnectionCheck::State::passed},
        {"repository", "Read the repository", std::nullopt, ConnectionCheck::State::running},
        {"runs", "Read the workflow runs", std::string("Resource not accessible by personal access token"),
         ConnectionCheck::State::warning},
        {"pulls", "Read the pull requests", std::string("Resource not accessible by personal access token"),
         ConnectionCheck::State::failed},
        {"keyring", "Save the token in the system keyring", std::nullopt, ConnectionCheck::State::pending},
    });
    checks->addWidget(list);
    checks->addWidget(
        new SettingToggle(QStringLiteral("Sounds"),
                          QStringLiteral("Play a short cue when a deployment fails or a check passes."),
                          std::string("speaker.wave.2"), true));
    row->addColumn(checks);
    columnOf(sheet)->addWidget(row);

    auto* emptyCard = new Card(12);
    emptyCard->addWidget(new EmptyState("tray", QStringLiteral("No deployments yet"),
                                        QStringLiteral("Deployments show up here after the first push to a "
                                                       "connected project.")));
    columnOf(sheet)->addWidget(emptyCard);
}

void buildSettings(QWidget& sheet) {
    auto* columns = new AdaptiveColumns;
    auto* left = new SettingsGroup(QStringLiteral("Notifications"), "bell.fill", QStringLiteral("Off"));
    left->addRow(new SettingsRow(
        QStringLiteral("Desktop notifications"),
        {.detail = QStringLiteral("Only new failures are announced, at most one per refresh."),
         .tile = SettingsRow::Tile{"bell.fill", RowTint::warning()}},
        new Switch(QStringLiteral("Desktop notifications"), true)));
    left->addRow(new SettingsRow(QStringLiteral("Quiet hours"), {.icon = "moon.fill"},
                                 new Switch(QStringLiteral("Quiet hours"))));
    left->addRow(new SettingsRow(QStringLiteral("Sounds"), {.brand = Brand::github},
                                 new Switch(QStringLiteral("Sounds"), true)));
    left->addWidget(
        new Footnote(QStringLiteral("Keys stay in the system keyring and never leave this computer.")));
    columns->addColumn(left);

    auto* right = new SettingsGroup(QStringLiteral("Behaviour"), "slider.horizontal.3", std::nullopt,
                                    new StatusPill(QStringLiteral("Ready"), Tone::success));
    right->addRow(new SettingsRow(QStringLiteral("Automatic refresh"), {.icon = "arrow.clockwise"},
                                  new Switch(QStringLiteral("Automatic refresh"), true)));
    auto* picker = new QComboBox;
    picker->addItem(ViewText::localized(QStringLiteral("Regular")));
    right->addRow(
        new SettingsRow(QStringLiteral("Panel size"), {.icon = "rectangle.expand.vertical"}, picker));
    right->addRow(new SettingsRow(
        QStringLiteral("Project folder"),
        {.detail =
             QStringLiteral("Quillbrook reads the Git remote and the Vercel link of this folder and never "
                            "writes to it."),
         .tile = SettingsRow::Tile{"folder.fill", RowTint::github()},
         .stacked = Metrics::isCompact()},
        new QPushButton(ViewText::localized(QStringLiteral("Choose…")))));
    columns->addColumn(right);
    columnOf(sheet)->addWidget(columns);

    auto* list = new SettingsGroup(QStringLiteral("Recent activity"), "waveform.path.ecg");
    list->addRow(new TileRow(
        {.brand = Brand::vercel,
         .tint = RowTint::failure(),
         .title = QStringLiteral("Production deployment failed"),
         .meta = QStringLiteral("2m"),
         .detail = QStringLiteral("quillbrook-web · main"),
         .localized = true},
        [] {}, new StatusPill(QStringLiteral("Failed"), Tone::failure)));
    auto* hovered = new TileRow({.icon = "arrow.triangle.pull",
                                 .tint = RowTint::github(),
                                 .title = QStringLiteral("Open pull requests"),
                                 .meta = QStringLiteral("#128"),
                                 .detail = QStringLiteral("Waiting for review")},
                                [] {});
    list->addRow(hovered);
    list->addRow(
        new TileRow({.icon = "arrow.triangle.branch",
                     .title = QStringLiteral("feature/<b>really-long-branch-name</b>-that-keeps-going-and-"
                                             "going-past-the-edge-of-the-row"),
                     .meta = QStringLiteral("3 commits"),
                     .localized = false}));
    list->addRow(new TileRow({.brand = Brand::stripe,
                              .title = QStringLiteral("Net payments"),
                              .meta = QStringLiteral("€1,204.50")}));
    columnOf(sheet)->addWidget(list);
    auto* stack = new AdaptiveStack(10);
    stack->addWidget(new StatusPill(QStringLiteral("Ready"), Tone::success));
    auto* note = new ThemedLabel(
        ViewText::localized(QStringLiteral("Checks run every minute while the panel is open.")),
        ViewFonts::system(11), Palette::secondary());
    note->setWordWrap(true);
    stack->addWidget(note);
    columnOf(sheet)->addWidget(stack);
    // Show the highlight of the second row as the pointer would.
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
    QCoreApplication::sendEvent(hovered, &enter);
}

void buildChart(QWidget& sheet) {
    const Calendar calendar = Calendar::utc();
    const Date first = dateFromUnixSeconds(1709251200.0); // 2024-03-01
    std::vector<DayChartPoint> net;
    std::vector<DayChartPoint> mrr;
    for (int day = 0; day < 30; ++day) {
        const Date date = first + Seconds(day * 86400.0);
        const double value = 40 + 35 * std::sin(day * 0.7) + day * 2;
        const double cents = day == 9 ? -25 : value;
        const QString label =
            DayChart::dayLabel(date, calendar, QLocale(QString::fromStdString(AppStrings::languageCode())));
        net.push_back({date,
                       cents,
                       cents < 0 ? Palette::failure() : Palette::accent(),
                       label,
                       {QStringLiteral("€%1").arg(cents, 0, 'f', 2),
                        ViewText::localized(QStringLiteral("Net payments"))}});
        mrr.push_back({date,
                       1200 + day * 18.5,
                       Palette::accent(),
                       label,
                       {QStringLiteral("€%1").arg(1200 + day * 18.5, 0, 'f', 2)}});
    }
    auto* bars = new DayChart(DayChart::Style::bars);
    bars->setCalendar(calendar);
    bars->setPoints(net);
    bars->setFixedHeight(180);
    auto* line = new DayChart(DayChart::Style::line);
    line->setCalendar(calendar);
    line->setPoints(mrr);
    line->setFixedHeight(180);
    auto* card = new Card(12);
    card->contentLayout()->setSpacing(8);
    card->addWidget(new Eyebrow(QStringLiteral("Net payments"), "chart.bar"));
    card->addWidget(bars);
    card->addWidget(new Eyebrow(QStringLiteral("Recurring revenue"), "chart.line.uptrend.xyaxis"));
    card->addWidget(line);
    columnOf(sheet)->addWidget(card);
    // Hover a day in the middle of the bars and the first day of the line (the card moves in).
    sheet.setAttribute(Qt::WA_DontShowOnScreen);
    sheet.show();
    QCoreApplication::processEvents();
    const DayChartScale barScale = bars->scale();
    bars->hoverAt(barScale.x(barScale.dayCentre(first + Seconds(9 * 86400.0))));
    const DayChartScale lineScale = line->scale();
    line->hoverAt(lineScale.x(lineScale.dayCentre(first)));
    QTest::qWait(DayChart::kFadeMilliseconds + 60); // let the selection fade in
}

struct MascotScene {
    ManualScheduler scheduler;
    std::function<Date()> clock = [this] { return scheduler.now(); };
    std::vector<std::unique_ptr<MascotController>> mascots;
};

void buildMascot(QWidget& sheet, MascotScene& scene) {
    auto* notch = new QWidget;
    QPalette black;
    black.setColor(QPalette::Window, Qt::black);
    notch->setPalette(black);
    notch->setAutoFillBackground(true);
    auto* notchColumn = new QVBoxLayout(notch);
    notchColumn->setContentsMargins(12, 10, 12, 10);
    notchColumn->setSpacing(10);
    auto* moods = new QHBoxLayout;
    moods->setSpacing(16);
    const MascotMood all[] = {MascotMood::neutral, MascotMood::happy, MascotMood::sad, MascotMood::excited,
                              MascotMood::anxious};
    std::vector<BlobView*> blobs;
    for (MascotMood mood : all) {
        scene.mascots.push_back(std::make_unique<MascotController>(scene.scheduler, scene.clock));
        scene.mascots.back()->setMood(mood);
        auto* blob = new BlobView(*scene.mascots.back(), scene.scheduler, scene.clock);
        blob->setFixedSize(96, 88);
        moods->addWidget(blob);
        blobs.push_back(blob);
    }
    moods->addStretch(1);
    notchColumn->addLayout(moods);

    scene.mascots.push_back(std::make_unique<MascotController>(scene.scheduler, scene.clock));
    auto* wing = new MascotWing(*scene.mascots.back(), scene.scheduler, scene.clock, 120);
    scene.mascots.back()->setRestingX(40);
    notchColumn->addWidget(wing);
    const Date now = scene.scheduler.now();
    auto* fits =
        new NotchAlertView({ViewText::localized(QStringLiteral("Production deployment failed")).toStdString(),
                            Tone::failure, now - Seconds(2)},
                           300, scene.clock);
    notchColumn->addWidget(fits);
    auto* scrolls = new NotchAlertView(
        {ViewText::localized(
             QStringLiteral("Deployments show up here after the first push to a connected project."))
             .toStdString(),
         Tone::success, now - Seconds(1.2)},
        300, scene.clock);
    notchColumn->addWidget(scrolls);
    for (Tone tone : {Tone::neutral, Tone::accent, Tone::warning}) {
        notchColumn->addWidget(new NotchAlertView({"#128 merged", tone, now - Seconds(2)}, 160, scene.clock));
    }
    columnOf(sheet)->addWidget(notch);

    // The tray image, at its size and enlarged, on the sheet's background.
    const QImage tray = BlobArt::templateImage();
    auto* plate = new QWidget;
    QPalette light;
    light.setColor(QPalette::Window, QColor(0xd8, 0xdb, 0xe0));
    plate->setPalette(light);
    plate->setAutoFillBackground(true);
    auto* trayRow = new QHBoxLayout(plate);
    for (int factor : {1, 4}) {
        auto* label = new QLabel;
        QPixmap pixmap = QPixmap::fromImage(
            tray.scaled(tray.size() * factor / 2 * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        pixmap.setDevicePixelRatio(2);
        label->setPixmap(pixmap);
        trayRow->addWidget(label);
    }
    trayRow->addStretch(1);
    columnOf(sheet)->addWidget(plate);

    sheet.setAttribute(Qt::WA_DontShowOnScreen);
    sheet.show();
    QTest::qWait(static_cast<int>(NotchAlertView::kFadeSeconds * 1000) + 60); // let the alerts fade in
    // Let the moods settle: a second of frames.
    for (int frame = 0; frame < 30; ++frame) {
        scene.scheduler.advance(1.0 / 30);
        QImage scratch(96, 88, QImage::Format_ARGB32_Premultiplied);
        for (BlobView* blob : blobs) {
            QPainter painter(&scratch);
            blob->drawFrame(painter, QSizeF(96, 88), scene.scheduler.now());
        }
    }
}

// The software-update block in a build without a feed and in one with an updater that has
// checked once; and the application icon at the sizes a desktop shows it.
void buildSoftwareUpdate(QWidget& sheet, test::ModelHarness& harness) {
    ModelCore& model = harness.model ? harness.model->core() : harness.build();
    model.settings().setLanguage(AppStrings::languageCode());
    model.setUpdater(std::nullopt);
    columnOf(sheet)->addWidget(new SoftwareUpdateSettings(model.facets()));
    UpdaterHooks hooks;
    hooks.check = [] {};
    hooks.automatic = [] { return true; };
    hooks.setAutomatic = [](bool) {};
    hooks.lastCheck = [] { return std::optional<Date>(dateFromUnixSeconds(1'765'720'800)); };
    model.setUpdater(hooks);
    columnOf(sheet)->addWidget(new SoftwareUpdateSettings(model.facets()));
    auto* icons = new QHBoxLayout;
    for (const int size : {16, 24, 32, 48, 64, 128}) {
        auto* icon = new QLabel;
        icon->setPixmap(QPixmap::fromImage(AppIcon::image(size)));
        icons->addWidget(icon, 0, Qt::AlignBottom);
    }
    icons->addStretch();
    columnOf(sheet)->addLayout(icons);
}

// The panel's navigation: the tab bar with labels and with icons only, and the sidebar, wide and
// narrow, beside the content area. Each model is built in the sheet's language and panel size.
void buildNavigation(QWidget& sheet, std::vector<std::unique_ptr<test::ModelHarness>>& harnesses) {
    const std::string language = AppStrings::languageCode();
    const PanelSize size = Metrics::scale() < 1   ? PanelSize::compact
                           : Metrics::scale() > 1 ? PanelSize::large
                                                  : PanelSize::regular;
    const auto makeModel = [&](bool labels, double panelWidth) -> AppModel& {
        auto& harness = *harnesses.emplace_back(std::make_unique<test::ModelHarness>());
        ModelCore& model = harness.build();
        model.settings().setLanguage(language);
        model.settings().setPanelSize(size);
        model.setPanelWidth(panelWidth);
        model.settings().setShowTabLabels(labels);
        model.updateProject(false, [](WorkspaceProject& project) {
            project.githubRepository = "octo/site";
            project.sentryConnected = project.datafastConnected = true;
            project.stripeConnected = project.linearConnected = true;
        });
        model.setOwnTab(IntegrationKind::stripe, true);
        model.select(Tab::of(Section::github));
        return harness.root();
    };
    const TabPresenter::BadgeSource badges =
        [](const Tab& tab) -> std::optional<PanelHeaderPresenter::Badge> {
        if (tab == Tab::of(Section::github))
            return PanelHeaderPresenter::Badge{"2", Tone::failure};
        if (tab == Tab::of(Section::issues))
            return PanelHeaderPresenter::Badge{"7", Tone::accent};
        return std::nullopt;
    };
    const double fullWidth = quillbrook::width(size);
    AppModel& wide = makeModel(true, fullWidth);
    AppModel& narrow = makeModel(false, 700);
    narrow.core().select(Tab::tool(IntegrationKind::stripe));
    narrow.core().setIsPinned(true);

    for (AppModel* model : {&wide, &narrow}) {
        auto* bar = new TabBar(*model);
        bar->setBadgeSource(badges);
        bar->setFixedWidth(static_cast<int>(model->core().panelWidth()) - 32);
        columnOf(sheet)->addWidget(bar, 0, Qt::AlignLeft);
    }
    for (AppModel* model : {&wide, &narrow}) {
        auto* frame = new QWidget;
        frame->setFixedSize(static_cast<int>(model->core().panelWidth()),
                            static_cast<int>(contentHeight(size)));
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto* sidebar = new Sidebar(*model);
        sidebar->setBadgeSource(badges);
        row->addWidget(sidebar);
        row->addWidget(new ContentArea(*model), 1);
        columnOf(sheet)->addWidget(frame, 0, Qt::AlignLeft);
    }
}

class GalleryTest : public ::testing::Test {
protected:
    void TearDown() override { AppStrings::setEnvironment(AppStrings::defaultEnvironment()); }

    static void render(const char* name, bool spanish, const std::function<void(QWidget&)>& build,
                       std::optional<int> fixedWidth = std::nullopt) {
        test::Gallery::render(QStringLiteral("design"), QString::fromUtf8(name), build, fixedWidth,
                              galleryTables(), spanish);
    }
};

TEST_F(GalleryTest, BrandMarks) {
    render("brands", false, buildBrands, 720);
}
TEST_F(GalleryTest, SmallViews) {
    render("views", true, buildViews);
}
TEST_F(GalleryTest, SettingsKit) {
    render("settings", true, buildSettings);
}
TEST_F(GalleryTest, SettingsKitNarrow) {
    render("settings-narrow", true, buildSettings, 380);
}
TEST_F(GalleryTest, DayChart) {
    render("chart", true, buildChart);
}
TEST_F(GalleryTest, SoftwareUpdate) {
    test::ModelHarness harness;
    render("software-update", true, [&harness](QWidget& sheet) { buildSoftwareUpdate(sheet, harness); });
}
TEST_F(GalleryTest, Navigation) {
    std::vector<std::unique_ptr<test::ModelHarness>> harnesses;
    render(
        "navigation", true, [&harnesses](QWidget& sheet) { buildNavigation(sheet, harnesses); }, 1112);
}
TEST_F(GalleryTest, Mascot) {
    MascotScene scene;
    render(
        "mascot", true, [&scene](QWidget& sheet) { buildMascot(sheet, scene); }, 620);
}

} // namespace
} // namespace quillbrook
