// The audio player behind the sound cues, in a plugin of its own: QtMultimedia (with the network
// and sound server libraries it brings) is loaded the first time a cue file is played, not at
// start-up.

#include "platform/audio_plugin.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace velmora {
namespace {

class AudioPlayer final : public SoundPlayer {
public:
    bool play(const QString& path) override {
        if (!QFileInfo(path).isFile() || !QCoreApplication::instance()) return false;
        if (mEffect && mEffect->isPlaying()) return false;
        delete mEffect;
        // A child of the application: it goes with the application, not at the end of the
        // process, when the sound system's threads may be gone already.
        mEffect = new QSoundEffect(QCoreApplication::instance());
        mEffect->setSource(QUrl::fromLocalFile(path));
        mEffect->play();
        return true;
    }

private:
    QPointer<QSoundEffect> mEffect;
};

} // namespace
} // namespace velmora

extern "C" Q_DECL_EXPORT velmora::SoundPlayer* velmoraCreateAudioPlayer() {
    static velmora::AudioPlayer player;
    return &player;
}
