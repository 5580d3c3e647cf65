#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Renders a sound recipe to samples. A recipe is JSON:
//   sampleRate (22050), tempo (BPM for tracks, 120), duration (seconds; default: until the last
//   note's release ends), loop (false: a looping sound folds its tail back onto its start),
//   peak (0.8: the loudest sample after normalising), seed (noise), fadeOut (seconds),
//   echo {delay, feedback, mix},
//   voices {name: voice}, events [{voice, time, note | freq, length, volume, glide}],
//   tracks [{voice, start (beats), gate (share of each step sounded, 0.9), volume,
//            repeat (times the pattern plays), notes "C5 1, E5+G5 0.5 0.8, r 1"}]   (note beats [volume])
// A voice: wave (sine|triangle|square|saw|pulse|noise), width (pulse), volume,
//   env {attack, decay, sustain, release}, fm {ratio, index, decay}, glide {to (ratio), time},
//   vibrato {rate, depth (share of pitch)}, detune (cents of a second oscillator), harmonics [amp...],
//   lowpass, highpass (Hz), resonance (0..0.95), sweep {from, to, time} (lowpass cutoff in Hz).
class Synth {
public:
    // Throws std::runtime_error with the reason when the recipe is not usable.
    static std::vector<float> Render(const nlohmann::json& recipe, int& sampleRate);
    // Frequency in Hz of a note name such as "A4", "C#5" or "Eb3".
    static double NoteFrequency(const std::string& note);
    static std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);
};
