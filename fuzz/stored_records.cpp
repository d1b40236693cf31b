// The records kept in the settings file (focus session and log, refresh schedules, notification
// preferences and ledger): a stored value either decodes or fails with DecodingError, and every
// record that decodes, and that the timer then changes, is written in a form that reads back.
#include "core/json/StrictJson.h"
#include "core/state/FocusLog.h"
#include "core/state/FocusSession.h"
#include "core/state/NotificationLedger.h"
#include "core/state/NotificationPreferences.h"
#include "core/state/RefreshSchedules.h"
#include "support/FuzzChecks.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quillbrook;

namespace {

// Decodes `value` with `decode`; whatever decodes must decode again from its stored form, and
// read back unchanged.
template <class Record, class Decode, class Encode>
std::optional<Record> roundTrip(const nlohmann::json& value, Decode decode, Encode encode, std::string_view what) {
    std::optional<Record> record;
    try {
        record = decode(value);
    } catch (const DecodingError&) {
        return std::nullopt;
    } catch (const std::exception& error) {
        fuzz::fail(what, error.what());
    }
    try {
        // Through text, as the settings file keeps it.
        const Record again = decode(nlohmann::json::parse(encode(*record).dump()));
        fuzz::check(encode(again) == encode(*record), what);
    } catch (const std::exception& error) {
        fuzz::fail(what, error.what());
    }
    return record;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    nlohmann::json value;
    try {
        value = json::parse(input);
    } catch (const DecodingError&) {
        return 0;
    }

    const auto session = roundTrip<FocusSession>(
        value, &FocusSession::fromJson, [](const FocusSession& s) { return s.toJson(); }, "focus session");
    if (session) {
        // What the timer does to a stored session at start-up and on the user's clicks is stored too.
        for (int step = 0; step < 4; ++step) {
            FocusSession changed = *session;
            const Date at = fuzz::fuzzNow() + Seconds(step * 600.0);
            switch (step) {
            case 0: changed.pause(at); break;
            case 1: changed.start(at); break;
            case 2: changed.reconcile(at); break;
            default: changed.start(at); changed.pause(at + Seconds(1)); break;
            }
            const double remaining = changed.remaining(at);
            fuzz::check(remaining >= 0 && remaining <= changed.duration(), "a focus session has more time left than its length");
            roundTrip<FocusSession>(
                changed.toJson(), &FocusSession::fromJson, [](const FocusSession& s) { return s.toJson(); },
                "a focus session changed by the timer");
        }
    }
    roundTrip<FocusLog>(value, &FocusLog::fromJson, [](const FocusLog& l) { return l.toJson(); }, "focus log");
    roundTrip<RefreshSchedules>(value, &refreshSchedulesFromJson, &refreshSchedulesToJson, "refresh schedules");
    roundTrip<NotificationPreferences>(
        value, &NotificationPreferences::fromJson, [](const NotificationPreferences& p) { return p.toJson(); },
        "notification preferences");
    roundTrip<NotificationLedger>(
        value, &NotificationLedger::fromJson, [](const NotificationLedger& l) { return l.toJson(); },
        "notification ledger");
    return 0;
}
