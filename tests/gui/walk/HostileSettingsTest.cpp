// The settings file as hostile input. Every key the application keeps there (each row of the
// settings table and the records a session leaves beside them) takes hostile values of the type
// it is written with (huge and negative numbers, a megabyte of text, 20,000 combining marks on one
// letter, bidirectional overrides, NUL, unknown names, long and malformed locale identifiers, huge
// lists, records with each field made hostile in turn) and values of every other type. With each,
// the panel opens over a model started from that file, shows the guided setup, every tab's page
// (each section and each integration's own page, shown or hidden) and every settings pane, closes
// and opens again: nothing may crash, trip the sanitizers or leave a page unreached.
//
// Each run sets every key at once, key by key the value of its own list at the run's index (the
// lists cycle), so a key's every hostile value is tried within as many runs as the longest list.
// The workspace is not among them: it lives in its own file here, and a damaged one shows the
// recovery notice in place of every page (its reader has tables and a fuzz target of its own).
#include "app/model/ModelFacets.h"
#include "core/state/SettingsPane.h"
#include "gui/navigation/ContentArea.h"
#include "gui/shell/NotchRootView.h"
#include "support/ModelHarness.h"

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace quillbrook {
namespace {

using json = nlohmann::json;
using test::ModelHarness;

// Read once at start-up and never written by a session.
constexpr const char* kForcedSetupKey = "onboardingForced";

constexpr SettingsPane kPanes[] = {
    SettingsPane::projects, SettingsPane::integrations,  SettingsPane::appearance, SettingsPane::layout,
    SettingsPane::behavior, SettingsPane::notifications, SettingsPane::data,       SettingsPane::sections};

std::string repeated(const std::string& unit, std::size_t times) {
    std::string text;
    text.reserve(unit.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += unit;
    return text;
}

std::vector<json> hostileTexts() {
    return {
        std::string(1 << 20, 'w'),
        "e" + repeated("\u0301", 20'000),
        "\u202Eevil\u202C \u2067text\u2069 \u200F",
        std::string("a\0b", 3),
        "",
        "unknown",
        "Spanish (Mexico)",
        "es_ES@calendar=" + std::string(300, 'x'),
        repeated("\xF0\x9F\x91\xA9\xE2\x80\x8D", 5'000),
    };
}

std::vector<json> hostileNumbers() {
    return {1.7976931348623157e308,
            -1.7976931348623157e308,
            5e-324,
            -0.0,
            -1,
            1e20,
            json(static_cast<std::uint64_t>(18'446'744'073'709'551'615ULL)),
            json(static_cast<std::int64_t>(-9'223'372'036'854'775'807LL - 1))};
}

// Values of the written value's own type that no session writes.
std::vector<json> hostileOfType(const json& written, int depth = 0) {
    switch (written.type()) {
    case json::value_t::string:
        return hostileTexts();
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
        return hostileNumbers();
    case json::value_t::array: {
        const json element = written.empty() ? json("x") : written.front();
        std::vector<json> lists{json::array(), json(std::vector<json>(10'000, element)),
                                json::array({1, nullptr, json::object()})};
        json texts = json::array();
        for (const json& text : hostileTexts())
            texts.push_back(text);
        lists.push_back(texts);
        return lists;
    }
    case json::value_t::object: {
        std::vector<json> records{json::object()};
        if (depth > 1)
            return records;
        for (const auto& [name, member] : written.items()) {
            std::vector<json> replacements = hostileOfType(member, depth + 1);
            replacements.push_back(nullptr);
            for (json& replacement : replacements) {
                json record = written;
                record[name] = std::move(replacement);
                records.push_back(std::move(record));
            }
        }
        return records;
    }
    default:
        return {};
    }
}

std::vector<json> ofOtherTypes(const json& written) {
    std::vector<json> values;
    for (const json& value :
         {json(nullptr), json(true), json(1e300), json("text"), json::array({"a"}), json::object()})
        if (value.type() != written.type() && !(value.is_number() && written.is_number()))
            values.push_back(value);
    return values;
}

struct StoredKey {
    std::string key;
    std::vector<json> values;
};

// The file as the application writes it: every row of the settings table, and what a short
// session leaves beside them (the setup completed, a focus session run to its end).
json writtenFile() {
    ModelHarness harness;
    ModelCore& model = harness.build();
    for (const SettingRow* row : model.settings().rows())
        row->write(*harness.defaults);
    model.completeOnboarding();
    model.toggleFocus();
    harness.scheduler.advance(1500);
    ModelHarness::deliver();
    harness.defaults->flush();
    json file = json::parse(test::readFile(harness.defaults->path()));
    file[kForcedSetupKey] = true;
    return file;
}

std::vector<StoredKey> hostileKeys(const json& file) {
    std::vector<StoredKey> keys;
    for (const auto& [key, written] : file.items()) {
        StoredKey stored{key, hostileOfType(written)};
        for (json& value : ofOtherTypes(written))
            stored.values.push_back(std::move(value));
        keys.push_back(std::move(stored));
    }
    return keys;
}

class HostileSettingsTest : public ::testing::Test {
protected:
    static void settle(NotchRootView& view) {
        ModelHarness::deliver();
        view.refreshNow();
        QCoreApplication::processEvents();
        // Drawn, so text is laid out and shaped as on screen.
        view.grab();
    }

    static void open(ModelCore& model, NotchRootView& view) {
        model.setIsExpanded(true);
        model.setContentReady(true);
        view.setExpansion(1);
        view.setContentOpacity(1);
        view.show();
        settle(view);
    }

    static void close(ModelCore& model, NotchRootView& view) {
        model.setContentReady(false);
        model.setIsExpanded(false);
        view.setContentOpacity(0);
        view.setExpansion(0);
        settle(view);
    }

    // Starts a model from `file` and walks the panel over it; the faults found, one a line.
    static std::string walk(const json& file) {
        ModelHarness harness;
        std::filesystem::create_directories(harness.defaults->path().parent_path());
        std::ofstream(harness.defaults->path()) << file.dump();
        harness.defaults = std::make_unique<SettingsStore>(harness.defaults->path());
        ModelCore& model = harness.build();
        model.setCameraWidth(0);
        model.setTopHeight(32);
        model.setPanelWidth(780);
        model.setContentHeight(370);

        std::string faults;
        NotchRootView view(harness.root());
        view.resize(836, 430);
        // The guided setup, when the file asks for it, then every page.
        open(model, view);
        model.setShowOnboarding(false);
        settle(view);
        const auto reached = [&](const std::string& place) {
            if (!view.content()->isVisible() || view.content()->showsPlaceholder())
                faults += place + " was not shown\n";
        };
        // Every tab, shown or hidden: the sections and each integration's own page.
        for (const Tab& tab : allTabs()) {
            model.select(tab);
            settle(view);
            reached("the page of " + tab.id());
        }
        for (const SettingsPane pane : kPanes) {
            model.setSettingsPaneRequest(pane);
            model.setSection(Section::settings);
            settle(view);
            reached("settings pane " + std::to_string(static_cast<int>(pane)));
        }
        close(model, view);
        open(model, view);
        reached("the page after opening again");
        if (model.storageError())
            faults += "a storage error: " + *model.storageError() + "\n";
        return faults;
    }
};

TEST_F(HostileSettingsTest, EveryStoredValueMadeHostileOpensEveryPage) {
    const std::vector<StoredKey> keys = hostileKeys(writtenFile());
    ASSERT_GE(keys.size(), 20U);
    std::size_t runs = 0;
    for (const StoredKey& stored : keys)
        runs = std::max(runs, stored.values.size());
    for (std::size_t run = 0; run < runs; ++run) {
        json file = json::object();
        for (const StoredKey& stored : keys)
            if (!stored.values.empty())
                file[stored.key] = stored.values[run % stored.values.size()];
        SCOPED_TRACE("run " + std::to_string(run));
        EXPECT_EQ(walk(file), "");
    }
}

} // namespace
} // namespace quillbrook
