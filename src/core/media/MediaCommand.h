#pragma once

namespace quillbrook {

// What the user can ask of the shown player. Each becomes one MPRIS call on the Player
// interface: PlayPause, Next, Previous, or a Set of its Volume property.
struct MediaCommand {
    enum class Kind { volume, playPause, next, previous };

    Kind kind = Kind::playPause;
    // 0…100; used by `volume` only.
    int level = 0;

    static MediaCommand volume(int level) { return {Kind::volume, level}; }
    static MediaCommand playPause() { return {Kind::playPause, 0}; }
    static MediaCommand next() { return {Kind::next, 0}; }
    static MediaCommand previous() { return {Kind::previous, 0}; }

    // Two volume commands are equal when their levels are; the others by kind.
    bool operator==(const MediaCommand& other) const {
        return kind == other.kind && (kind != Kind::volume || level == other.level);
    }

    // "PlayPause", "Next", "Previous"; "Volume" (the property set) for `volume`.
    const char* mprisMember() const;
    // The Volume property's value: the level clamped into 0…100, as 0…1.
    double mprisVolume() const;
};

} // namespace quillbrook
