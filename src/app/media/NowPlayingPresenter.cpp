/*
 * Maps the controller's published state to what the strip and the notch glyph show. The overloads
 * taking a MediaController only collect its values and pass them to the plain-value ones, which
 * hold the rules and need no controller.
 */
#include "app/media/NowPlayingPresenter.h"

#include "app/media/MediaController.h"

namespace quillbrook::now_playing_view {

NowPlayingStripContent stripContent(bool enabled, bool previewing, const std::optional<NowPlaying>& record,
                                    std::optional<double> position, const std::optional<std::string>& message,
                                    const std::string& playerTitle) {
    NowPlayingStripContent content;
    // Previewing stands in for the setting, but not for a record: without one the strip stays
    // hidden.
    if ((!enabled && !previewing) || !record)
        return content;
    content.visible = true;
    content.title = record->title.empty() ? playerTitle : record->title;
    content.artist = record->artist.empty() ? playerTitle : record->artist;
    content.playing = record->isPlaying();
    if (record->duration && *record->duration > 0 && position) {
        const double ratio = *position / *record->duration;
        // 45 s of 180 s gives 0.25; a position past the end gives 1, a negative one 0.
        content.progress = ratio < 1 ? std::max(0.0, ratio) : 1.0;
    }
    content.message = message;
    return content;
}

NowPlayingStripContent stripContent(const MediaController& media, Date now) {
    const auto& record = media.nowPlaying();
    // The player's title is looked up only when a record exists to name the player.
    return stripContent(media.enabled(), media.previewing(), record, media.currentPosition(now),
                        media.message(), record ? media.playerTitle(record->player) : std::string());
}

bool glyphActive(bool enabled, const std::optional<NowPlaying>& record) {
    return enabled && record && record->isPlaying();
}

bool glyphActive(const MediaController& media) {
    return glyphActive(media.enabled(), media.nowPlaying());
}

} // namespace quillbrook::now_playing_view
