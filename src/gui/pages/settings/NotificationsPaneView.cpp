#include "gui/pages/settings/NotificationsPaneView.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/RowDivider.h"
#include "gui/design/SettingsGroup.h"
#include "gui/design/SettingsRow.h"
#include "gui/design/Switch.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/pages/settings/SettingsControls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quillbrook {

namespace notifications_pane_view_detail {

// Rows one under the other with a divider before each, as one block that can be greyed.
QWidget* block(std::initializer_list<QWidget*> rows) {
    auto* widget = new QWidget;
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QWidget* row : rows) {
        column->addWidget(new RowDivider);
        column->addWidget(row);
    }
    return widget;
}

// The volume slider moves in fine steps; a screen reader reads its value in whole percent, as the
// label beside it shows, not as "500" of 1000.
constexpr const char* kPercentSlider = "quillbrookPercentSlider";

class PercentSliderInterface : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit PercentSliderInterface(QSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value)
            return QString::number(percent()) + QLatin1Char('%');
        return QAccessibleWidget::text(type);
    }
    QVariant currentValue() const override { return percent(); }
    void setCurrentValue(const QVariant& value) override {
        slider()->setValue(static_cast<int>(std::lround(value.toDouble() * slider()->maximum() / 100.0)));
    }
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    QSlider* slider() const { return static_cast<QSlider*>(widget()); }
    int percent() const {
        const int maximum = std::max(slider()->maximum(), 1);
        return static_cast<int>(std::lround(100.0 * slider()->value() / maximum));
    }
};

// Qt asks every factory about every object, the web engine's included, whose classes carry no
// type information the sanitizer can read; only QObject calls are made here.
__attribute__((no_sanitize("vptr"))) QAccessibleInterface* percentSliderFactory(const QString& className,
                                                                                QObject* object) {
    static_cast<void>(className);
    if (object == nullptr || !object->isWidgetType() || !object->property(kPercentSlider).toBool())
        return nullptr;
    return new PercentSliderInterface(static_cast<QSlider*>(object));
}

void markPercentSlider(QSlider* slider) {
    static const bool installed = [] {
        QAccessible::installFactory(percentSliderFactory);
        return true;
    }();
    static_cast<void>(installed);
    slider->setProperty(kPercentSlider, true);
    // Qt keeps the first interface it made for a widget, perhaps before the mark was set.
    QAccessibleInterface* known = QAccessible::queryAccessibleInterface(slider);
    if (known != nullptr && dynamic_cast<PercentSliderInterface*>(known) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

} // namespace notifications_pane_view_detail

NotificationsPaneView::NotificationsPaneView(QWidget* parent) : QWidget(parent) {
    using namespace notifications_pane_view_detail;
    const bool compact = Metrics::isCompact();

    m_enabled = settingsSwitch(QStringLiteral("Enable notifications"), &onEnabled);
    m_enable = smallButton(QStringLiteral("Enable…"));
    // "Enable…" alone does not say what it turns on.
    m_enable->setAccessibleName(ViewText::localized(QStringLiteral("Enable notifications")));
    m_openSettings = smallButton(QStringLiteral("Open Notification settings…"));
    m_enableOutcome = new ActionOutcome(m_enable, [this] {
        if (onRequestPermission)
            onRequestPermission();
    });
    connect(m_openSettings, &QPushButton::clicked, this, [this] {
        if (onOpenSettings)
            onOpenSettings();
    });
    // One of the three shows at a time; hidden ones take no room, so the switch lines up with the
    // switches below it.
    m_permissionControl = new QWidget;
    auto* permission = new QHBoxLayout(m_permissionControl);
    permission->setContentsMargins(0, 0, 0, 0);
    permission->setSpacing(0);
    for (QWidget* control : {static_cast<QWidget*>(m_enabled), static_cast<QWidget*>(m_openSettings),
                             static_cast<QWidget*>(m_enable)})
        permission->addWidget(control);
    m_permissionRow = new SettingsRow(QStringLiteral("Notifications"),
                                      {.detail = QString(), .tile = tile("bell.fill", 0.9f, 0.3f, 0.3f)},
                                      m_permissionControl);

    m_focus = settingsSwitch(QStringLiteral("Focus session completed"), &onFocusCompletion);
    m_failures =
        settingsSwitch(QStringLiteral("New CI and production deployment failures"), &onBuildFailures);
    m_quiet = settingsSwitch(QStringLiteral("Quiet hours"), &onQuietHours);
    m_from = new MenuPicker(QStringLiteral("From"));
    m_until = new MenuPicker(QStringLiteral("Until"));
    m_from->setFixedWidth(74);
    m_until->setFixedWidth(74);
    m_from->onChoose = [this](const std::string& hour) {
        if (onQuietStart)
            onQuietStart(std::stoi(hour));
    };
    m_until->onChoose = [this](const std::string& hour) {
        if (onQuietEnd)
            onQuietEnd(std::stoi(hour));
    };
    m_to = new ThemedLabel(ViewText::localized(QStringLiteral("to")),
                           ViewFonts::system(Metrics::fontSize(10)), Palette::secondary());
    auto* quietControl = new QWidget;
    auto* quietRow = new QHBoxLayout(quietControl);
    quietRow->setContentsMargins(0, 0, 0, 0);
    quietRow->setSpacing(8);
    quietRow->addWidget(m_from);
    quietRow->addWidget(m_to);
    quietRow->addWidget(m_until);
    quietRow->addWidget(m_quiet);
    // On this desktop a screen reader names a combo box by the hour it shows ("22:00"); a label
    // that names it as its buddy says which end of the quiet hours it is. The labels stay hidden:
    // the row shows "22:00 to 07:00" beside its title.
    for (const auto& [picker, title] :
         {std::pair<MenuPicker*, const char*>{m_from, "From"}, {m_until, "Until"}}) {
        auto* label = new QLabel(ViewText::localized(QString::fromUtf8(title)), quietControl);
        label->setBuddy(picker);
        label->hide();
    }

    m_detailRows = block({
        new SettingsRow(QStringLiteral("Focus session completed"), {.tile = tile("timer", 0.2f, 0.65f, 0.7f)},
                        m_focus),
        new SettingsRow(QStringLiteral("New CI and production deployment failures"),
                        {.detail = QStringLiteral("Only new failures after the first check."),
                         .tile = tile("xmark.octagon.fill", 0.9f, 0.3f, 0.3f)},
                        m_failures),
        new SettingsRow(QStringLiteral("Quiet hours"),
                        {.detail = QStringLiteral("Local time. Focus alerts can still appear after quitting; "
                                                  "pausing or resetting cancels them."),
                         .tile = tile("moon.fill", 0.45f, 0.4f, 0.9f),
                         .stacked = compact},
                        quietControl),
    });
    auto* notifications = new SettingsGroup(QStringLiteral("Notifications"), "bell");
    notifications->addRow(m_permissionRow);
    notifications->addWidget(m_detailRows);

    m_sound = settingsSwitch(QStringLiteral("Play a short cue"), &onSound);
    m_volume = new QSlider(Qt::Horizontal);
    m_volume->setRange(0, NotificationsPanePresenter::kSliderSteps);
    // The arrows move a whole percent, the page keys ten: each press changes what the label shows.
    m_volume->setSingleStep(NotificationsPanePresenter::kSliderSteps / 100);
    m_volume->setPageStep(NotificationsPanePresenter::kSliderSteps / 10);
    // A key that moved the slider is let go as a drag is: the volume is kept and heard.
    m_volume->installEventFilter(this);
    m_volume->setFixedWidth(120);
    m_volume->setAccessibleName(ViewText::localized(QStringLiteral("Cue volume")));
    markPercentSlider(m_volume);
    m_percent = new ThemedLabel(QString(), ViewFonts::system(11), Palette::secondary());
    // Fixed-width digits, so the percentage does not shift while the slider moves.
    m_percent->setFont(ViewFonts::monospaced(11));
    m_percent->setFixedWidth(38);
    m_percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(m_volume, &QSlider::valueChanged, this, [this](int position) {
        showVolume(position);
        if (onVolume)
            onVolume(NotificationsPanePresenter::volumeAt(position));
    });
    connect(m_volume, &QSlider::sliderReleased, this, [this] {
        if (onVolumeReleased)
            onVolumeReleased(NotificationsPanePresenter::volumeAt(m_volume->value()));
    });
    auto* volumeControl = new QWidget;
    auto* volumeRow = new QHBoxLayout(volumeControl);
    volumeRow->setContentsMargins(0, 0, 0, 0);
    volumeRow->setSpacing(8);
    volumeRow->addWidget(m_volume);
    volumeRow->addWidget(m_percent);

    auto* listen = new QWidget;
    auto* listenRow = new QHBoxLayout(listen);
    listenRow->setContentsMargins(0, 0, 0, 0);
    listenRow->setSpacing(6);
    const std::pair<const char*, const char*> cues[] = {
        {"Done", "success"}, {"Broken", "failure"}, {"New", "info"}, {"Focus", "focus"}};
    for (const auto& [label, cue] : cues) {
        QPushButton* button = smallButton(QString::fromUtf8(label));
        // The face names the cue; the name says the button plays it.
        button->setAccessibleName(ViewText::of(
            TextKey("Play the cue: %@", {ViewText::localized(QString::fromUtf8(label)).toStdString()})));
        connect(button, &QPushButton::clicked, this, [this, cue = std::string(cue)] {
            if (onPreview)
                onPreview(cue);
        });
        listenRow->addWidget(button);
        m_previews.push_back(button);
    }

    m_soundRows = block({
        new SettingsRow(QStringLiteral("Volume"),
                        {.tile = tile("dial.low.fill", 0.45f, 0.4f, 0.9f), .stacked = compact},
                        volumeControl),
        new SettingsRow(QStringLiteral("Listen"),
                        {.detail = QStringLiteral("Each cue, as you would hear it."),
                         .tile = tile("play.circle.fill", 0.25f, 0.7f, 0.45f),
                         .stacked = compact},
                        listen),
    });
    auto* sound = new SettingsGroup(QStringLiteral("Sound"), "speaker.wave.2");
    sound->addRow(
        new SettingsRow(QStringLiteral("Play a short cue"),
                        {.detail = QStringLiteral("A soft tone when a run passes or breaks, when something "
                                                  "new arrives, and when a focus session ends. Silent "
                                                  "during quiet hours."),
                         .tile = tile("speaker.wave.2.fill", 0.2f, 0.65f, 0.7f)},
                        m_sound));
    sound->addWidget(m_soundRows);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(notifications);
    column->addWidget(sound);
    column->addStretch(1);
}

bool NotificationsPaneView::eventFilter(QObject* watched, QEvent* event) {
    // A key the slider saw pressed but not let go (Tab took the keyboard away) is forgotten: the
    // release the slider sees when the keyboard comes back belongs to another key.
    if (watched == m_volume && event->type() == QEvent::FocusOut)
        m_keyedFrom.reset();
    if (watched == m_volume && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // A held arrow's repeats come after a release that may pass for the last one: the value
        // moved since then is stored at the next release.
        if (event->type() == QEvent::KeyPress && (!key->isAutoRepeat() || !m_keyedFrom))
            m_keyedFrom = m_volume->isSliderDown() ? std::nullopt : std::optional<int>(m_volume->value());
        if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat() && m_keyedFrom) {
            const bool moved = *m_keyedFrom != m_volume->value();
            m_keyedFrom.reset();
            if (moved && onVolumeReleased)
                onVolumeReleased(NotificationsPanePresenter::volumeAt(m_volume->value()));
        }
    }
    return QWidget::eventFilter(watched, event);
}

void NotificationsPaneView::showVolume(int position) {
    m_percent->setText(QString::fromStdString(
        NotificationsPanePresenter::volumeText(NotificationsPanePresenter::volumeAt(position))));
}

void NotificationsPaneView::render(const View& view) {
    using namespace notifications_pane_view_detail;
    using Control = NotificationsPanePresenter::PermissionControl;
    const auto& rules = view.rules;
    if (m_permissionRow->detail())
        m_permissionRow->detail()->setText(ViewText::of(rules.permissionDetail));
    // One of the three shows; it takes the keyboard from the one it replaces (granted after
    // "Enable…", the switch).
    QWidget* const shown = rules.control == Control::toggle         ? static_cast<QWidget*>(m_enabled)
                           : rules.control == Control::openSettings ? static_cast<QWidget*>(m_openSettings)
                                                                    : static_cast<QWidget*>(m_enable);
    shown->setVisible(true);
    for (QWidget* control : {static_cast<QWidget*>(m_enabled), static_cast<QWidget*>(m_openSettings),
                             static_cast<QWidget*>(m_enable)})
        if (control != shown)
            KeyboardHandOff::setVisible(control, false, shown);
    showSwitch(m_enabled, rules.control == Control::toggle);
    // The answer is the row's detail, whichever it is: heard as well, since with no service the
    // row may look just as it did before.
    const QString detail = ViewText::of(rules.permissionDetail);
    m_enableOutcome->show(
        rules.enableAvailable, shown,
        {rules.requestRunning, rules.control == Control::toggle ? QString() : detail, detail});

    setRowsActive(m_detailRows, rules.detailRowsEnabled);
    showSwitch(m_focus, view.focusCompletion);
    showSwitch(m_failures, view.buildFailures);
    showSwitch(m_quiet, view.quietHours);
    m_from->setVisible(rules.showsQuietHourPickers);
    m_to->setVisible(rules.showsQuietHourPickers);
    m_until->setVisible(rules.showsQuietHourPickers);
    m_from->render(rules.quietStart);
    m_until->render(rules.quietEnd);

    showSwitch(m_sound, view.soundEnabled);
    setRowsActive(m_soundRows, rules.soundRowsEnabled);
    // While the user drags, the slider is the truth; the stored value catches up.
    if (!m_volume->isSliderDown()) {
        const QSignalBlocker quiet(m_volume);
        m_volume->setValue(rules.sliderPosition);
        m_percent->setText(QString::fromStdString(rules.volumeText));
    }
}

} // namespace quillbrook
