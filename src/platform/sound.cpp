#include "sound.h"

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

SoundPlayer* gPlayer = nullptr;

} // namespace

SoundPlayer* setSoundPlayer(SoundPlayer* player) {
    SoundPlayer* previous = gPlayer;
    gPlayer = player;
    return previous;
}

bool PlaySoundFile(const QString& path) {
    static AudioPlayer audio;
    return (gPlayer ? *gPlayer : audio).play(path);
}

} // namespace velmora
