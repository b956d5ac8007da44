// The audio player behind the sound cues, in a plugin of its own: QtMultimedia (with the network
// and sound server libraries it brings) is loaded the first time a cue file is played, not at
// start-up.

#include "platform/audio_plugin.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <memory>

namespace velmora {
namespace {

class AudioPlayer final : public SoundPlayer {
public:
    bool play(const QString& path) override {
        if (!QFileInfo(path).isFile() || !QCoreApplication::instance()) return false;
        if (mEffect && mEffect->isPlaying()) return false;
        mEffect = std::make_unique<QSoundEffect>();
        mEffect->setSource(QUrl::fromLocalFile(path));
        mEffect->play();
        return true;
    }

private:
    std::unique_ptr<QSoundEffect> mEffect;
};

} // namespace
} // namespace velmora

extern "C" Q_DECL_EXPORT velmora::SoundPlayer* velmoraCreateAudioPlayer() {
    static velmora::AudioPlayer player;
    return &player;
}
