#include "sound.h"

#include "platform/audio_plugin.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace velmora {
namespace {

// The audio plugin's file in the installed layout (beside the programs' folder) or in the build
// tree; nullptr when neither loads, so that nothing is played.
SoundPlayer* loadAudioPlugin() {
    const QString name = QStringLiteral(VELMORA_AUDIO_PLUGIN_NAME);
    const QString folders[] = {
        QCoreApplication::applicationDirPath() + QStringLiteral("/" VELMORA_AUDIO_PLUGIN_INSTALLED),
        QStringLiteral(VELMORA_AUDIO_PLUGIN_BUILT),
    };
    for (const QString& folder : folders) {
        QLibrary plugin(folder + QLatin1Char('/') + name);
        if (!plugin.load()) continue;
        if (const auto create =
                reinterpret_cast<CreateAudioPlayer>(plugin.resolve(kAudioPluginEntry)))
            return create();
    }
    return nullptr;
}

// Loads the audio plugin the first time a cue file exists to be played.
class LazyAudioPlayer final : public SoundPlayer {
public:
    bool play(const QString& path) override {
        if (!QFileInfo(path).isFile() || !QCoreApplication::instance()) return false;
        if (!tried_) {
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
    return (gPlayer ? *gPlayer : audio).play(path);
}

} // namespace velmora
