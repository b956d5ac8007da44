#pragma once
// The audio plugin's one entry point: the player that plays cue files through QtMultimedia. The
// plugin is a shared library of its own, loaded by the sound cues the first time a cue file
// exists to be played.

#include "platform/sound.h"

inline constexpr char kAudioPluginEntry[] = "velmoraCreateAudioPlayer";
using CreateAudioPlayer = velmora::SoundPlayer* (*)();
