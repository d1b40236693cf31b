/*
 * Drives the model's settings through their setters and checks what each assignment sets off: a
 * stored key in the harness's settings store, an announcement from the settings facet, and, for
 * some settings, a further signal or a change to the static theme. Values outside a sensible range
 * are checked twice, once as stored and once where they are used, because the two differ on
 * purpose. Later tests cover the order of effect and announcement, which facets wake, and how a
 * failed write to disk surfaces. Signals are observed through counters, logs and spies that must
 * be connected after the model is built.
 */
#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "app/platform/AudioOutput.h"
#include "support/ModelHarness.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <set>

namespace quillbrook {
namespace {

using test::ModelHarness;
using Field = AppModel::Field;

// Holds one built model per test together with tallies of the signals it sends. The tallies belong
// to the model made in SetUp: a test that builds another through the harness gets a model these
// connections do not follow.
class AppModelSettingsTest : public ::testing::Test {
protected:
    ModelCore& model() { return harness.model->core(); }

    ModelHarness harness;
    int displayChanges = 0;
    int appearanceChanges = 0;
    int languageChanges = 0;
    int overlayChanges = 0;
    int preferenceChanges = 0;
    // Keeps the values and not just a count, so that a test can check the order in which open and
    // closed were told.
    std::vector<bool> dialogChanges;
    // Goes first, taking the connections with it, before the counters they write.
    QObject listener;

    // The build has to come first, since model() reaches through harness.model and there is no
    // sender to connect to before it. Anything the model emits while being built is therefore not
    // counted, and each tally starts at zero.
    void SetUp() override {
        harness.build();
        QObject::connect(&model(), &ModelCore::displayChanged, &listener, [this] { ++displayChanges; });
        QObject::connect(&model(), &ModelCore::appearanceChanged, &listener, [this] { ++appearanceChanges; });
        QObject::connect(&model(), &ModelCore::languageChanged, &listener, [this] { ++languageChanges; });
        QObject::connect(&model(), &ModelCore::overlayChanged, &listener, [this] { ++overlayChanges; });
        QObject::connect(&model(), &ModelCore::notificationPreferencesChanged, &listener,
                         [this] { ++preferenceChanges; });
        QObject::connect(&model(), &ModelCore::dialogChanged, &listener,
                         [this](bool open) { dialogChanges.push_back(open); });
    }
};

// Checks that the setter does not compare with the old value: assigning large twice gives two
// displayChanged signals and two settingChanged entries. The three sizes map to scales of 0.92,
// 1.0 and 1.08, and compact also switches the compact flag.
TEST_F(AppModelSettingsTest, PanelSizeSetsTheThemeAndLaysOutAgainOnEveryAssignment) {
    QSignalSpy spy(&model().settings(), &SettingsFacet::settingChanged);
    model().settings().setPanelSize(PanelSize::large);
    EXPECT_DOUBLE_EQ(Metrics::scale(), 1.08);
    EXPECT_FALSE(Metrics::isCompact());
    EXPECT_EQ(harness.defaults->stringValue("panelSize"), "large");
    EXPECT_EQ(displayChanges, 1);

    // Same value as before, so a setter that skipped unchanged values would leave the count at 1
    // here.
    model().settings().setPanelSize(PanelSize::large);
    EXPECT_EQ(displayChanges, 2);
    EXPECT_EQ(ModelHarness::fields<SettingField>(spy),
              (std::vector<SettingField>{SettingField::panelSize, SettingField::panelSize}));

    model().settings().setPanelSize(PanelSize::compact);
    EXPECT_DOUBLE_EQ(Metrics::scale(), 0.92);
    EXPECT_TRUE(Metrics::isCompact());
    // Metrics is static and outlives this model, so ending on regular also leaves the scale at 1.0
    // when the test is over.
    model().settings().setPanelSize(PanelSize::regular);
    EXPECT_DOUBLE_EQ(Metrics::scale(), 1.0);
}

// Orange is assigned first so that the palette has left mint. Otherwise the final check could pass
// merely because teal had changed nothing. The setting and the store both keep the unknown name,
// and just the palette falls back.
TEST_F(AppModelSettingsTest, AccentNamesOutsideTheChoicesAreStoredButPaintMint) {
    model().settings().setAccentColor("orange");
    EXPECT_EQ(Palette::accentChoice(), AccentChoice::orange);
    model().settings().setAccentColor("teal");
    EXPECT_EQ(model().settings().accentColor(), "teal");
    EXPECT_EQ(harness.defaults->stringValue("accentColor"), "teal");
    EXPECT_EQ(Palette::accentChoice(), AccentChoice::mint);
}

// Assigns sixteen settings, then looks at the raw keys, at the signals and at a second model built
// on the same store. A key renamed on one side alone would show up in one of the three.
TEST_F(AppModelSettingsTest, EveryAssignmentWritesItsKeyAndTellsItsListeners) {
    model().settings().setLanguage("es");
    model().settings().setAppearance("dark");
    model().settings().setPreferredDisplay("HDMI-1");
    model().settings().setOverlayEnabled(false);
    model().settings().setNavigationStyle(NavigationStyle::sidebar);
    model().settings().setCompactStyle(CompactStyle::project);
    model().settings().setSectionOrder({"Notes", "Overview"});
    // Given out of alphabetical order on purpose. Hidden sections and tool tabs are stored sorted,
    // so Tools, Focus comes back as Focus, Tools, whereas the section order above must keep the
    // order it was given.
    model().settings().setHiddenSections({"Tools", "Focus"});
    model().settings().setToolTabs({"stripe", "linear"});
    model().settings().setShowDeployCard(false);
    model().settings().setShowFocusCard(false);
    model().settings().setShowNotesCard(false);
    model().settings().setOpenOnHover(false);
    model().settings().setMascotEnabled(false);
    model().settings().setShowTabLabels(false);
    model().settings().setHoverDelay(1.5);

    const SettingsStore& d = *harness.defaults;
    EXPECT_EQ(d.stringValue("language"), "es");
    EXPECT_EQ(d.stringValue("appearance"), "dark");
    EXPECT_EQ(d.stringValue("preferredDisplay"), "HDMI-1");
    EXPECT_EQ(d.boolValue("overlayEnabled"), false);
    EXPECT_EQ(d.stringValue("navigationStyle"), "sidebar");
    EXPECT_EQ(d.stringValue("compactStyle"), "project");
    EXPECT_EQ(d.stringList("sectionOrder"), (std::vector<std::string>{"Notes", "Overview"}));
    EXPECT_EQ(d.stringList("hiddenSections"), (std::vector<std::string>{"Focus", "Tools"}));
    EXPECT_EQ(d.stringList("toolTabs"), (std::vector<std::string>{"linear", "stripe"}));
    for (const char* key : {"showDeployCard", "showFocusCard", "showNotesCard", "openOnHover",
                            "mascotEnabled", "showTabLabels"})
        EXPECT_EQ(d.boolValue(key), false) << key;
    EXPECT_EQ(d.doubleValue("hoverDelay"), 1.5);

    // Each tally is 1 after sixteen assignments, so the other setters do not send these signals.
    // The panel size is not among the calls, which means displayChanged has a second source
    // besides it.
    EXPECT_EQ(languageChanges, 1);
    EXPECT_EQ(appearanceChanges, 1);
    EXPECT_EQ(displayChanges, 1);
    EXPECT_EQ(overlayChanges, 1);

    // Read back by the next launch exactly as assigned.
    harness.model.reset();
    // The old model is destroyed before the new one is built, so these values can come just from
    // what was stored. The set compares equal whatever order the names were assigned in.
    ModelCore& next = harness.build();
    EXPECT_EQ(next.settings().language(), "es");
    EXPECT_EQ(next.settings().navigationStyle(), NavigationStyle::sidebar);
    EXPECT_EQ(next.settings().hiddenSections(), (std::set<std::string>{"Focus", "Tools"}));
    EXPECT_FALSE(next.settings().showTabLabels());
}

// Relies on insert() returning false in its second member when the value is already present, so
// the first repeated key or field is reported with the key of the row that repeats it.
TEST_F(AppModelSettingsTest, EachRowOfTheTableHasAKeyAndAFieldOfItsOwn) {
    // Two rows sharing a key would overwrite each other in the file; sharing a field, one would
    // be announced as the other.
    std::set<std::string> keys;
    std::set<SettingField> fields;
    for (const SettingRow* row : model().settings().rows()) {
        EXPECT_TRUE(keys.insert(row->key()).second) << row->key();
        EXPECT_TRUE(fields.insert(row->field()).second) << row->key();
    }
    // Without this check an empty table would pass, as the loop would have nothing to compare.
    EXPECT_FALSE(keys.empty());
}

// The same preferences are assigned twice, and the count of 2 shows that equality with the current
// value does not suppress the announcement.
TEST_F(AppModelSettingsTest, NotificationPreferencesAreStoredAndAnnouncedOncePerAssignment) {
    NotificationPreferences preferences;
    preferences.enabled = true;
    preferences.quietStart = 23;
    model().settings().setNotificationPreferences(preferences);
    model().settings().setNotificationPreferences(preferences);
    EXPECT_EQ(preferenceChanges, 2);
    const auto stored = harness.defaults->jsonText("notifications.preferences.v1");
    ASSERT_TRUE(stored);
    // Compares the decoded value and not the text, so the order of keys or the spacing in the
    // stored JSON does not matter, while a field lost in either direction would.
    EXPECT_EQ(NotificationPreferences::fromJson(nlohmann::json::parse(*stored)), preferences);
}

TEST_F(AppModelSettingsTest, DialogOpenPublishesThenTellsTheShell) {
    model().setDialogOpen(true);
    model().setDialogOpen(false);
    EXPECT_EQ(dialogChanges, (std::vector<bool>{true, false}));

    // A separate harness is needed because SetUp has already connected a listener to dialogChanged
    // on the fixture's model.
    ModelHarness bare;
    bare.build().setDialogOpen(true); // nothing listens: only publishes
    EXPECT_TRUE(bare.model->core().dialogOpen());
}

// Two independent listeners hear the same signals, then one is destroyed. The counts afterwards
// show both halves: the first goes from 1 to 2, the second stays at 1.
TEST_F(AppModelSettingsTest, EveryListenerHearsTheModelAndOneThatGoesTakesNothingFromTheOthers) {
    int secondLanguage = 0;
    std::vector<bool> secondDialog;
    {
        // The inner scope ends this object's life early. Qt drops the connections whose context
        // object is destroyed, and the variables its lambdas capture by reference are declared
        // outside the scope, so they outlive it and can still be read.
        QObject second;
        QObject::connect(&model(), &ModelCore::languageChanged, &second, [&] { ++secondLanguage; });
        QObject::connect(&model(), &ModelCore::dialogChanged, &second,
                         [&](bool open) { secondDialog.push_back(open); });
        model().settings().setLanguage("es");
        model().setDialogOpen(true);
        EXPECT_EQ(languageChanges, 1);
        EXPECT_EQ(secondLanguage, 1);
        EXPECT_EQ(dialogChanges, std::vector<bool>{true});
        EXPECT_EQ(secondDialog, std::vector<bool>{true});
    }
    // The second listener is gone: the first still hears, and nothing reaches the second's state.
    model().settings().setLanguage("en");
    model().setDialogOpen(false);
    EXPECT_EQ(languageChanges, 2);
    EXPECT_EQ(secondLanguage, 1);
    EXPECT_EQ(dialogChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(secondDialog, std::vector<bool>{true});
}

// The volume 7 is far above full volume and still arrives at the player and in the store
// unchanged. Limiting happens at the moment of playing, which the next sound test covers.
TEST_F(AppModelSettingsTest, SoundSettingsReachThePlayerAsGiven) {
    model().settings().setSoundEnabled(false);
    model().settings().setSoundVolume(7);
    EXPECT_FALSE(model().sounds().enabled);
    EXPECT_EQ(model().sounds().volume, 7);
    EXPECT_EQ(harness.defaults->doubleValue("soundVolume"), 7);
    EXPECT_EQ(harness.defaults->boolValue("soundEnabled"), false);
}

// Stands in for the audio output and keeps the volume handed to each play() call, in order. It
// ignores the sound's name and reports success.
class RecordingAudio : public AudioOutput {
public:
    bool play(const std::string&, double volume) override {
        volumes.push_back(volume);
        return true;
    }
    std::vector<double> volumes;
};

// Follows two bad volumes to the output: 7 is played at 1.0, the top of the range, and a value
// that is not a number is played at 0.5, the default volume.
TEST(AppModelSoundTest, VolumeOutsideItsRangeIsClampedWherePlayed) {
    ModelHarness harness;
    // Stored before the model is constructed, because the model takes its initial sound setting
    // from the store.
    harness.defaults->setBool("soundEnabled", true);
    auto audio = std::make_shared<RecordingAudio>();
    // Built by hand to give the model an audio output.
    AppModel::Services services;
    services.githubClient = std::make_shared<GitHubClient>(harness.githubSession);
    services.vercelClient = std::make_shared<VercelClient>(harness.vercelSession);
    services.keychain = harness.keychain;
    services.audio = audio;
    services.clock = [&] { return harness.scheduler.now(); };
    services.calendar = [] { return Calendar::utc(); };
    auto steady = std::chrono::steady_clock::time_point{};
    // Every reading is five seconds later than the last, so the two sounds are not asked for at
    // the same instant. The captured variable is declared before the model and so outlives it.
    services.monotonicClock = [&] { return steady += std::chrono::seconds(5); };
    ModelCore model(*harness.defaults, harness.scheduler, std::move(services));
    NotificationPreferences loud;
    // The harness clock starts at 22:13 UTC, inside the default quiet hours from 22 to 8, when
    // sounds are held back. With quiet hours left on, the recorder would have nothing to show.
    loud.quietHours = false;
    model.settings().setNotificationPreferences(loud);

    // NaN is unequal to itself, and the check further down uses this to recognise that the setting
    // still holds it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double volume : {7.0, nan}) {
        model.settings().setSoundVolume(volume);
        model.sounds().play(SoundCue::info);
    }
    // Stops the test here if a sound was dropped, before the two elements are indexed.
    ASSERT_EQ(audio->volumes.size(), 2u);
    EXPECT_EQ(audio->volumes[0], 1.0);
    EXPECT_EQ(audio->volumes[1], 0.5);
    // Stored as given; a value that is not a number cannot be stored and reads as the default.
    EXPECT_EQ(model.settings().soundVolume() != model.settings().soundVolume(), true);
    EXPECT_EQ(harness.defaults->doubleValue("soundVolume"), std::nullopt);
}

// The setting keeps whatever it is given, and effectiveHoverDelay() turns it into a usable delay
// between 0 and 5 seconds.
TEST_F(AppModelSettingsTest, HoverDelayIsStoredAsGivenAndBoundedWhereUsed) {
    struct Case {
        double stored;
        double used;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Finite values are clamped to the nearest bound: 60 becomes 5 and -1 becomes 0. Infinity and
    // NaN give the default 0.25 instead, so infinity must be caught before the clamp, which would
    // have made it 5.
    const Case cases[] = {{0.25, 0.25}, {5, 5},      {60, 5},
                          {-1, 0},      {inf, 0.25}, {std::numeric_limits<double>::quiet_NaN(), 0.25}};
    for (const Case& c : cases) {
        model().settings().setHoverDelay(c.stored);
        // NaN cannot be compared with ==, so both sides are first checked for being NaN, and the
        // values are compared only when they are ordinary.
        EXPECT_EQ(std::isnan(model().settings().hoverDelay()), std::isnan(c.stored));
        if (!std::isnan(c.stored)) {
            EXPECT_EQ(model().settings().hoverDelay(), c.stored);
        }
        EXPECT_EQ(model().settings().effectiveHoverDelay(), c.used) << c.stored;
    }
}

TEST_F(AppModelSettingsTest, LocaleFollowsTheLanguageSetting) {
    EXPECT_EQ(model().locale(), "en"); // "system" and no preferred languages
    model().settings().setLanguage("es");
    EXPECT_EQ(model().locale(), "es");

    // A second model is built by hand in order to supply preferred languages. Its own language
    // setting is untouched, so the system's list decides.
    ModelHarness other;
    AppModel::Services services;
    services.githubClient = std::make_shared<GitHubClient>(other.githubSession);
    services.vercelClient = std::make_shared<VercelClient>(other.vercelSession);
    services.keychain = other.keychain;
    services.clock = [&] { return other.scheduler.now(); };
    // The first entry wins and keeps its region: the result is es-MX, not es.
    services.preferredLanguages = [] { return std::vector<std::string>{"es-MX", "en"}; };
    ModelCore model(*other.defaults, other.scheduler, std::move(services));
    EXPECT_EQ(model.locale(), "es-MX");
}

// The three values assigned equal what the model already holds, yet each is announced.
TEST_F(AppModelSettingsTest, PublishedOnEveryAssignmentAlsoWhenUnchanged) {
    QSignalSpy spy(&model(), &ModelCore::published);
    QSignalSpy settings(&model().settings(), &SettingsFacet::settingChanged);
    QSignalSpy settingsChanged(&model().settings(), &SettingsFacet::changed);
    model().setIsPinned(false);
    model().settings().setShowDeployCard(true);
    model().setWorkspaceError(std::nullopt);
    // The deploy card is missing from this list because a setting is announced by the settings
    // facet and not through published. The two routes must stay apart, or a listener on both would
    // hear one assignment twice.
    EXPECT_EQ(ModelHarness::fields(spy), (std::vector<Field>{Field::isPinned, Field::workspaceError}));
    EXPECT_EQ(ModelHarness::fields<SettingField>(settings),
              (std::vector<SettingField>{SettingField::showDeployCard}));
    EXPECT_EQ(settingsChanged.count(), 1);
}

// A row's effect runs before its announcement, or after it for a row whose effect publishes
// fields that follow the setting: hiding the page shown announces the hidden sections, then the
// section the panel goes back to.
TEST_F(AppModelSettingsTest, AnEffectRunsOnTheSideOfTheAnnouncementItsRowSays) {
    // Both routes write into one log, since separate spies would give counts but not the order
    // between signals of different objects.
    std::vector<std::string> log;
    QObject::connect(&model(), &ModelCore::published, &listener, [&](Field field) {
        if (field == Field::section)
            log.push_back("section");
    });
    QObject::connect(&model(), &ModelCore::displayChanged, &listener, [&] { log.push_back("display"); });
    QObject::connect(&model().settings(), &SettingsFacet::settingChanged, &listener, [&](SettingField field) {
        if (field == SettingField::hiddenSections)
            log.push_back("hiddenSections");
        else if (field == SettingField::panelSize)
            log.push_back("panelSize");
    });

    // Hiding a section moves the panel only if that section is being shown, so Notes is selected
    // first. The log is then cleared to drop what the selection itself published.
    model().select(Tab::of(Section::notes));
    log.clear();
    model().toggleSection(Section::notes, false);
    EXPECT_EQ(log, (std::vector<std::string>{"hiddenSections", "section"}));

    log.clear();
    model().settings().setPanelSize(PanelSize::large);
    EXPECT_EQ(log, (std::vector<std::string>{"display", "panelSize"}));
}

// The facets that show a setting wake for it, and only those.
TEST_F(AppModelSettingsTest, FacetsWakeForTheSettingsTheyShow) {
    // The table says which of three facets should wake for each setting, while the settings facet
    // must wake once in every case. The deploy card row is the counterexample that wakes none of
    // the three.
    ModelFacets& facets = harness.model->facets();
    ProviderView& github = facets.provider(ConnectedProvider::github());
    struct Case {
        const char* name;
        std::function<void()> assign;
        bool navigation;
        bool setup;
        bool provider;
    };
    const Case cases[] = {
        {"language", [&] { facets.settings.setLanguage("es"); }, true, false, true},
        {"sectionOrder", [&] { facets.settings.setSectionOrder({"Notes"}); }, true, true, false},
        {"hiddenSections", [&] { facets.settings.setHiddenSections({"Focus"}); }, true, true, false},
        {"toolTabs", [&] { facets.settings.setToolTabs({"linear"}); }, true, true, false},
        {"showDeployCard", [&] { facets.settings.setShowDeployCard(false); }, false, false, false},
    };
    // The spies are made anew on each pass and so count from zero, although the model is shared
    // and keeps the values of earlier cases.
    for (const Case& c : cases) {
        QSignalSpy settings(&facets.settings, &SettingsFacet::changed);
        QSignalSpy navigation(&facets.navigation, &NavigationFacet::changed);
        QSignalSpy setup(&facets.setup, &SetupFacet::changed);
        QSignalSpy provider(&github, &ProviderView::changed);
        c.assign();
        EXPECT_EQ(settings.count(), 1) << c.name;
        EXPECT_EQ(navigation.count(), c.navigation ? 1 : 0) << c.name;
        EXPECT_EQ(setup.count(), c.setup ? 1 : 0) << c.name;
        EXPECT_EQ(provider.count(), c.provider ? 1 : 0) << c.name;
    }
}

TEST_F(AppModelSettingsTest, ChoosingASectionDropsTheToolTabAndProviderRequest) {
    // A tool tab and a requested provider are put in place first, so that choosing a section has
    // something to clear.
    model().setToolTab(IntegrationKind::stripe);
    model().setRequestedProvider(ConnectedProvider::vercel());
    model().setSection(Section::notes);
    EXPECT_EQ(model().section(), Section::notes);
    EXPECT_EQ(model().toolTab(), std::nullopt);
    EXPECT_EQ(model().requestedProvider(), std::nullopt);
}

// Breaks the settings file's folder, watches the failure become a model field, then repairs the
// folder and watches the field clear.
TEST_F(AppModelSettingsTest, FailedWriteOfTheSettingsFileIsPublished) {
    // Gets earlier pending writes out of the way while the folder is still good, so the failure
    // below belongs to the one assignment that follows.
    ASSERT_TRUE(harness.defaults->flush());
    EXPECT_FALSE(model().settingsWriteFailed());
    // The settings folder is replaced by a file: the next write fails.
    const auto folder = harness.defaults->path().parent_path();
    std::filesystem::remove_all(folder);
    // The stream is a temporary and closes at the end of the statement, so the file is in place
    // before anything tries to write.
    std::ofstream(folder) << "not a folder";
    QSignalSpy spy(&model(), &ModelCore::published);

    // The assignment itself does not report the failure. It is the flush after it that meets the
    // file standing where a folder is needed.
    model().settings().setSoundVolume(0.3);
    EXPECT_FALSE(harness.defaults->flush());
    EXPECT_TRUE(model().settingsWriteFailed());
    const std::vector<Field> fields = ModelHarness::fields(spy);
    // Counts this one field and does not compare the whole list, so other fields may be published
    // meanwhile.
    EXPECT_EQ(std::count(fields.begin(), fields.end(), Field::settingsWriteFailed), 1);

    // With the obstacle gone the folder does not exist at all, so the flush has to make it again.
    // No new assignment comes in between: a successful flush is enough to clear the flag.
    std::filesystem::remove(folder);
    EXPECT_TRUE(harness.defaults->flush());
    EXPECT_FALSE(model().settingsWriteFailed());
}

} // namespace
} // namespace quillbrook
