/*
 * Plays cue files through a replaceable player. Without one, a static LazyAudioPlayer loads the
 * audio plugin on the first play of an existing file and forwards every later play to the player
 * the plugin creates.
 */
#include "sound.h"

#include "platform/audio_plugin.h"
#include "platform/plugins.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace velmora {
namespace {

SoundPlayer* loadAudioPlugin() {
    // The untyped plugin entry is cast to the factory type; a missing plugin or entry leaves
    // create null.
    const auto create = reinterpret_cast<CreateAudioPlayer>(
        pluginEntry(QStringLiteral(VELMORA_AUDIO_PLUGIN_NAME), kAudioPluginEntry));
    return create ? create() : nullptr;
}

// Loads the audio plugin the first time a cue file exists to be played.
class LazyAudioPlayer final : public SoundPlayer {
public:
    bool play(const QString& path) override {
        // A missing file, or no Qt application object, is rejected before any plugin load is
        // attempted.
        if (!QFileInfo(path).isFile() || !QCoreApplication::instance()) return false;
        if (!tried_) {
            // Set before loading, so a failed load is never retried and every later play returns
            // false.
            tried_ = true;
            audio_ = loadAudioPlugin();
        }
        return audio_ && audio_->play(path);
    }

private:
    bool tried_ = false;
    SoundPlayer* audio_ = nullptr;
};

SoundPlayer* gPlayer = nullptr;

} // namespace

SoundPlayer* setSoundPlayer(SoundPlayer* player) {
    SoundPlayer* previous = gPlayer;
    gPlayer = player;
    return previous;
}

bool PlaySoundFile(const QString& path) {
    static LazyAudioPlayer audio;
    // A player set through setSoundPlayer takes precedence over the lazily loaded audio player.
    return (gPlayer ? *gPlayer : audio).play(path);
}

} // namespace velmora
