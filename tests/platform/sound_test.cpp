#include "platform/sound.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>

namespace velmora {
namespace {

bool mapped(const char* library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// A short silent mono 8 kHz 8-bit WAV file.
QByteArray silentWav() {
    const QByteArray samples(800, char(0x80));
    QByteArray wav("RIFF....WAVEfmt ");
    const auto add32 = [&](quint32 v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    const auto add16 = [&](quint16 v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    add32(16);
    add16(1);
    add16(1);
    add32(8000);
    add32(8000);
    add16(1);
    add16(8);
    wav.append("data");
    add32(quint32(samples.size()));
    wav.append(samples);
    qToLittleEndian(quint32(wav.size() - 8), wav.data() + 4);
    return wav;
}

// The audio stack (QtMultimedia and what it brings) is mapped only when a cue file exists to be
// played, never for a missing cue.
TEST(SoundCues, TheAudioStackIsLoadedWhenACueIsFirstPlayed) {
    int argc = 1;
    char name[] = "sound_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    EXPECT_FALSE(PlaySoundFile(dir.filePath(QStringLiteral("missing.wav"))));
    EXPECT_FALSE(mapped("libQt6Multimedia"));

    QFile cue(dir.filePath(QStringLiteral("cue.wav")));
    ASSERT_TRUE(cue.open(QIODevice::WriteOnly));
    cue.write(silentWav());
    cue.close();
    EXPECT_TRUE(PlaySoundFile(cue.fileName()));
    EXPECT_TRUE(mapped("libQt6Multimedia"));
    // Let the audio stack finish loading the cue before the application goes: Qt Multimedia's
    // loader thread does not survive the application's end in the middle of a load.
    QEventLoop settle;
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();
}

} // namespace
} // namespace velmora
