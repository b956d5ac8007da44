#pragma once
// Sound cues: WAV files played asynchronously, never interrupting a cue that is still playing,
// with no default sound. A missing file or a machine without audio plays nothing and never
// blocks.

#include <QString>

namespace velmora {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Plays path if it exists and nothing else is playing. Returns true when playback started.
    virtual bool play(const QString& path) = 0;
};

// Player used from now on; nullptr restores the audio player. Returns the previous one.
SoundPlayer* setSoundPlayer(SoundPlayer* player);

// Plays a cue file through the current player.
bool PlaySoundFile(const QString& path);

} // namespace velmora
