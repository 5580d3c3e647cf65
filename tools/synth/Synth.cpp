/*
 * Turns a JSON recipe into normalised samples and packs samples as a 16-bit WAV. Render parses the
 * voices, flattens events and tracks into one list of notes timed in seconds, and has RenderNote
 * add each note into a shared mix. Echo, loop folding, trimming, fade and normalising then run
 * over the whole mix in that order, because the later steps depend on the length and levels the
 * earlier ones leave. Oscillators and filters carry state from sample to sample, so each note
 * builds its own set.
 */
#include "Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace {

using nlohmann::json;
constexpr double kTau = 2.0 * std::numbers::pi;

struct Envelope {
    double attack = 0.005, decay = 0.2, sustain = 0.6, release = 0.1;
};

// The zero defaults mean off: RenderNote skips FM, vibrato, the second oscillator, the sweep and
// both filters while their values are 0. A glideTo of 1 is a ratio that leaves the pitch alone.
struct Voice {
    std::string wave = "sine";
    double width = 0.5;
    double volume = 1;
    Envelope env;
    double fmRatio = 0, fmIndex = 0, fmDecay = 0;
    double glideTo = 1, glideTime = 0;
    double vibratoRate = 0, vibratoDepth = 0;
    double detuneCents = 0;
    std::vector<double> harmonics;
    double lowpass = 0, highpass = 0, resonance = 0;
    double sweepFrom = 0, sweepTo = 0, sweepTime = 0;
};

// Time and length are in seconds, whatever unit the recipe used. The voice is borrowed from
// Render's map, which must outlive the note. Glide is copied because an event may replace its
// voice's.
struct Note {
    const Voice* voice;
    double time;
    double freq;
    double length;
    double volume;
    double glideTo;
    double glideTime;
};

double Num(const json& j, const char* key, double fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) throw std::runtime_error(std::string("\"") + key + "\" must be a number");
    return it->get<double>();
}

Voice ParseVoice(const json& j) {
    Voice v;
    v.wave = j.value("wave", "sine");
    static const std::vector<std::string> waves{"sine", "triangle", "square", "saw", "pulse", "noise"};
    if (std::find(waves.begin(), waves.end(), v.wave) == waves.end())
        throw std::runtime_error("unknown wave " + v.wave);
    v.width = Num(j, "width", 0.5);
    v.volume = Num(j, "volume", 1);
    if (j.contains("env")) {
        const json& e = j["env"];
        v.env = {Num(e, "attack", 0.005), Num(e, "decay", 0.2), Num(e, "sustain", 0.6),
                 Num(e, "release", 0.1)};
    }
    // An empty fm object still turns FM on, at ratio 2 and index 1, while a voice without one
    // keeps the zeros that RenderNote takes as off.
    if (j.contains("fm")) {
        v.fmRatio = Num(j["fm"], "ratio", 2);
        v.fmIndex = Num(j["fm"], "index", 1);
        v.fmDecay = Num(j["fm"], "decay", 0);
    }
    if (j.contains("glide")) {
        v.glideTo = Num(j["glide"], "to", 1);
        v.glideTime = Num(j["glide"], "time", 0.1);
    }
    if (j.contains("vibrato")) {
        v.vibratoRate = Num(j["vibrato"], "rate", 5);
        v.vibratoDepth = Num(j["vibrato"], "depth", 0.005);
    }
    v.detuneCents = Num(j, "detune", 0);
    if (j.contains("harmonics")) v.harmonics = j["harmonics"].get<std::vector<double>>();
    v.lowpass = Num(j, "lowpass", 0);
    v.highpass = Num(j, "highpass", 0);
    // The cap keeps the low-pass filter's damping above zero: 2 - 2 * 0.95 = 0.1.
    v.resonance = std::clamp(Num(j, "resonance", 0), 0.0, 0.95);
    if (j.contains("sweep")) {
        v.sweepFrom = Num(j["sweep"], "from", 4000);
        v.sweepTo = Num(j["sweep"], "to", 500);
        v.sweepTime = Num(j["sweep"], "time", 0.2);
    }
    return v;
}

// Band-limited step correction for saw and square waves, so high notes do not alias.
double PolyBlep(double t, double dt) {
    // Just after the jump the correction runs from -1 at t = 0 to 0 at t = dt. The saw subtracts
    // it, so at the jump it gives -1 + 1 = 0, halfway between its two levels.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class Oscillator {
public:
    double Next(const Voice& v, double phaseOffset, double freq, double rate, uint32_t& noise) {
        // Above half a cycle per sample, PolyBlep's zones after and before the jump would overlap.
        const double dt = std::min(freq / rate, 0.5);
        double p = phase + phaseOffset;
        p -= std::floor(p);
        double out = 0;
        if (v.wave == "sine") {
            if (v.harmonics.empty()) {
                out = std::sin(kTau * p);
            } else {
                double norm = 0;
                for (size_t k = 0; k < v.harmonics.size(); ++k) {
                    // Harmonics above the Nyquist frequency are left out.
                    if (freq * static_cast<double>(k + 1) < rate * 0.45)
                        out += v.harmonics[k] * std::sin(kTau * p * static_cast<double>(k + 1));
                    // Harmonics that were left out still count in the norm, so the others keep
                    // their level as the pitch rises.
                    norm += std::fabs(v.harmonics[k]);
                }
                if (norm > 0) out /= norm;
            }
        } else if (v.wave == "triangle") {
            out = 4.0 * std::fabs(p - 0.5) - 1.0;
        } else if (v.wave == "saw") {
            out = 2.0 * p - 1.0 - PolyBlep(p, dt);
        } else if (v.wave == "square" || v.wave == "pulse") {
            const double w = v.wave == "square" ? 0.5 : std::clamp(v.width, 0.05, 0.95);
            out = p < w ? 1.0 : -1.0;
            out += PolyBlep(p, dt);
            // q is the phase since the falling edge at w, wrapped into one cycle: p = 0.1 with w =
            // 0.5 gives 0.6. The correction is subtracted here because this jump goes down.
            double q = p - w;
            q -= std::floor(q);
            out -= PolyBlep(q, dt);
        } else {
            // An xorshift step. A state of 0 would stay 0 for good, which is why RenderNote
            // replaces a zero seed. The caller owns the state, so two oscillators sharing it draw
            // successive values.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            out = static_cast<double>(noise) / 2147483648.0 - 1.0;
        }
        phase += freq / rate;
        phase -= std::floor(phase);
        return out;
    }

private:
    double phase = 0;
};

// Zero-delay-feedback state-variable low-pass filter: stable at any cutoff below Nyquist.
class LowPass {
public:
    double Process(double x, double cutoff, double resonance, double rate) {
        // The cutoff stops at 0.45 of the rate because tan grows without bound towards half the
        // rate.
        const double g = std::tan(std::numbers::pi * std::min(cutoff, rate * 0.45) / rate);
        const double k = 2.0 - 2.0 * resonance;
        const double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        const double v3 = x - ic2, v1 = a1 * ic1 + a2 * v3, v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return v2;
    }

private:
    double ic1 = 0, ic2 = 0;
};

class HighPass {
public:
    double Process(double x, double cutoff, double rate) {
        const double rc = 1.0 / (kTau * cutoff), a = rc / (rc + 1.0 / rate);
        y = a * (y + x - previous);
        previous = x;
        return y;
    }

private:
    double y = 0, previous = 0;
};

// The release starts from the level held at the gate, so a note let go in mid-attack does not
// jump: with an attack of 0.1 and a gate of 0.05 it fades from 0.5.
double EnvelopeAt(const Envelope& e, double t, double gate) {
    auto held = [&](double s) {
        if (s < e.attack) return e.attack > 0 ? s / e.attack : 1.0;
        const double d = std::max(e.decay, 1e-4);
        return e.sustain + (1.0 - e.sustain) * std::exp(-4.0 * (s - e.attack) / d);
    };
    if (t < gate) return held(t);
    const double r = std::max(e.release, 1e-4);
    const double since = t - gate;
    if (since >= r) return 0.0;
    // The exponential alone would end at about 5 % of the level; the linear factor brings it down
    // to 0 by the end of the release.
    return held(gate) * std::exp(-3.0 * since / r) * (1.0 - since / r);
}

void RenderNote(const Note& n, std::vector<double>& out, int rate, uint32_t seed) {
    const Voice& v = *n.voice;
    const size_t start = static_cast<size_t>(std::llround(n.time * rate));
    const size_t count = static_cast<size_t>(std::ceil((n.length + v.env.release) * rate)) + 1;
    if (out.size() < start + count) out.resize(start + count, 0.0);
    Oscillator main, second, modulator;
    LowPass lowpass;
    HighPass highpass;
    uint32_t noise = seed ? seed : 0x9e3779b9u;
    uint32_t unused = 1;
    const double detune = std::pow(2.0, v.detuneCents / 1200.0);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double env = EnvelopeAt(v.env, t, n.length);
        // The time is tested too, because the envelope is also 0 at the first sample of an attack
        // and may reach 0 while the note is held.
        if (env <= 0 && t > n.length) break;
        double f = n.freq;
        // The glide moves by equal ratios: with a ratio of 2 over 0.1 s, the frequency is 1.41
        // times the start after 0.05 s.
        if (n.glideTime > 0 && n.glideTo != 1) f *= std::pow(n.glideTo, std::min(t / n.glideTime, 1.0));
        if (v.vibratoDepth > 0) f *= 1.0 + v.vibratoDepth * std::sin(kTau * v.vibratoRate * t);
        double pm = 0;
        if (v.fmRatio > 0 && v.fmIndex > 0) {
            Voice sine;
            const double index = v.fmDecay > 0 ? v.fmIndex * std::exp(-t / v.fmDecay) : v.fmIndex;
            // The index is in radians but Next takes its phase offset in cycles, hence the
            // division.
            pm = index * modulator.Next(sine, 0, f * v.fmRatio, rate, unused) / kTau;
        }
        double s = main.Next(v, pm, f, rate, noise);
        if (v.detuneCents != 0) s = 0.5 * (s + second.Next(v, pm, f * detune, rate, noise));
        // A sweep takes the place of the fixed low-pass. From 4000 to 500 Hz it passes about 1414
        // Hz at half time.
        if (v.sweepTime > 0) {
            const double k = std::min(t / v.sweepTime, 1.0);
            s = lowpass.Process(s, v.sweepFrom * std::pow(v.sweepTo / v.sweepFrom, k), v.resonance, rate);
        } else if (v.lowpass > 0) {
            s = lowpass.Process(s, v.lowpass, v.resonance, rate);
        }
        if (v.highpass > 0) s = highpass.Process(s, v.highpass, rate);
        out[start + i] += s * env * v.volume * n.volume;
    }
}

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) parts.push_back(part);
    return parts;
}

}  // namespace

double Synth::NoteFrequency(const std::string& note) {
    static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2) throw std::runtime_error("bad note " + note);
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') throw std::runtime_error("bad note " + note);
    int semi = semis[letter - 'A'];
    size_t i = 1;
    if (note[i] == '#')
        semi++, i++;
    else if (note[i] == 'b')
        semi--, i++;
    if (i >= note.size()) throw std::runtime_error("bad note " + note);
    const int octave = std::stoi(note.substr(i));
    // MIDI numbering: A4 gives (4 + 1) * 12 + 9 = 69, so 440 Hz. A flat may take semi to -1, which
    // still works: Cb4 gives 59, the same as B3.
    const int midi = (octave + 1) * 12 + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<float> Synth::Render(const json& recipe, int& sampleRate) {
    if (!recipe.is_object()) throw std::runtime_error("a recipe is a JSON object");
    sampleRate = static_cast<int>(Num(recipe, "sampleRate", 22050));
    if (sampleRate < 8000 || sampleRate > 96000) throw std::runtime_error("sample rate out of range");
    const double tempo = Num(recipe, "tempo", 120);
    const double beat = 60.0 / tempo;

    std::map<std::string, Voice> voices;
    // Kept in a variable because items() only refers to the object it walks, and a temporary would
    // be gone before the loop ran.
    const json voiceList = recipe.value("voices", json::object());
    for (const auto& [name, v] : voiceList.items()) voices[name] = ParseVoice(v);
    auto voiceNamed = [&](const json& j) -> const Voice& {
        const std::string name = j.value("voice", "");
        auto it = voices.find(name);
        if (it == voices.end()) throw std::runtime_error("unknown voice \"" + name + "\"");
        return it->second;
    };

    std::vector<Note> notes;
    for (const json& e : recipe.value("events", json::array())) {
        const Voice& v = voiceNamed(e);
        const double freq =
            e.contains("note") ? NoteFrequency(e["note"].get<std::string>()) : Num(e, "freq", 440);
        // An event's glide replaces the voice's as a whole: a missing time becomes 0.1, not the
        // voice's time.
        double glideTo = v.glideTo, glideTime = v.glideTime;
        if (e.contains("glide")) {
            glideTo = Num(e["glide"], "to", 1);
            glideTime = Num(e["glide"], "time", 0.1);
        }
        notes.push_back(
            {&v, Num(e, "time", 0), freq, Num(e, "length", 0.1), Num(e, "volume", 1), glideTo, glideTime});
    }
    for (const json& track : recipe.value("tracks", json::array())) {
        const Voice& v = voiceNamed(track);
        const double gate = Num(track, "gate", 0.9), volume = Num(track, "volume", 1);
        const int repeat = static_cast<int>(Num(track, "repeat", 1));
        double cursor = Num(track, "start", 0);
        const std::vector<std::string> steps = Split(track.value("notes", ""), ',');
        for (int r = 0; r < repeat; ++r) {
            for (const std::string& step : steps) {
                std::istringstream in(step);
                std::string pitch;
                // A step without a volume keeps the 1, since reading at the end of the stream
                // leaves the variable alone.
                double beats = 1, stepVolume = 1;
                if (!(in >> pitch)) continue;
                if (!(in >> beats)) throw std::runtime_error("step \"" + step + "\" has no length");
                in >> stepVolume;
                if (pitch != "r") {
                    // At tempo 120 and gate 0.9, "E5+G5 0.5 0.8" makes two notes of 0.5 * 0.5 *
                    // 0.9 = 0.225 s with the same start.
                    for (const std::string& p : Split(pitch, '+')) {
                        notes.push_back({&v, cursor * beat, NoteFrequency(p), beats * beat * gate,
                                         volume * stepVolume, v.glideTo, v.glideTime});
                    }
                }
                cursor += beats;
            }
        }
    }

    std::vector<double> mix;
    const auto seed = static_cast<uint32_t>(Num(recipe, "seed", 1));
    // The seed depends only on the recipe and the note's place in the list, so noise renders the
    // same on each run.
    for (size_t i = 0; i < notes.size(); ++i)
        RenderNote(notes[i], mix, sampleRate, seed * 7919u + static_cast<uint32_t>(i) * 104729u);

    const bool loop = recipe.value("loop", false);
    const double duration = Num(recipe, "duration", 0);
    if (loop && duration <= 0) throw std::runtime_error("a looping sound needs a duration");
    // Taken before the echo lengthens the mix, so without a duration the sound ends with the last
    // release and later echoes are cut.
    size_t length = duration > 0 ? static_cast<size_t>(std::llround(duration * sampleRate)) : mix.size();
    if (recipe.contains("echo")) {
        const json& e = recipe["echo"];
        const size_t delay = static_cast<size_t>(std::max(1.0, Num(e, "delay", 0.2) * sampleRate));
        const double feedback = std::clamp(Num(e, "feedback", 0.3), 0.0, 0.9), wet = Num(e, "mix", 0.25);
        // Room for the echoes to die away (to about 1 %).
        const size_t tail = feedback > 0
                                ? static_cast<size_t>(std::ceil(std::log(0.01) / std::log(feedback))) * delay
                                : delay;
        std::vector<double> dry = mix;
        mix.resize(std::max(mix.size(), length) + tail, 0.0);
        std::vector<double> line(mix.size(), 0.0);
        for (size_t i = 0; i < mix.size(); ++i) {
            const double in = i < dry.size() ? dry[i] : 0.0;
            const double echoed = i >= delay ? line[i - delay] : 0.0;
            // The line stores the input plus the fed-back echo: a single 1 with feedback 0.3 and
            // mix 0.25 returns as 0.25, then 0.075.
            line[i] = in + echoed * feedback;
            mix[i] = in + echoed * wet;
        }
    }
    if (length == 0) throw std::runtime_error("the recipe makes no sound");
    if (mix.size() < length) mix.resize(length, 0.0);
    if (loop) {
        // What rings past the end continues at the start, so the loop has no seam.
        for (size_t i = length; i < mix.size(); ++i) mix[i % length] += mix[i];
    }
    mix.resize(length);

    // A loop gets no fade, which would leave a dip at its seam. Other sounds fade over at least 3
    // ms, unless shorter, and the last sample is multiplied by 0.
    if (!loop) {
        const double fade = std::max(Num(recipe, "fadeOut", 0.0), 0.003);
        const size_t n = std::min(length, static_cast<size_t>(fade * sampleRate));
        for (size_t i = 0; i < n; ++i) mix[length - 1 - i] *= static_cast<double>(i) / static_cast<double>(n);
    }
    // Measured after folding and fading, which change the levels. A silent mix gets a gain of 0
    // instead of a division by zero.
    double peak = 0;
    for (double s : mix) peak = std::max(peak, std::fabs(s));
    const double target = std::clamp(Num(recipe, "peak", 0.8), 0.05, 0.99);
    const double gain = peak > 0 ? target / peak : 0.0;
    std::vector<float> samples(length);
    for (size_t i = 0; i < length; ++i) samples[i] = static_cast<float>(mix[i] * gain);
    return samples;
}

std::vector<uint8_t> Synth::EncodeWav(const std::vector<float>& samples, int sampleRate) {
    std::vector<uint8_t> out;
    // Shifting writes the low byte first, as WAV requires, whatever the host's byte order.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes, so 36 of the 44 header bytes count.
    u32(36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(sampleRate));
    u32(static_cast<uint32_t>(sampleRate) * 2);
    u16(2);
    u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(dataBytes);
    for (float s : samples) {
        // Scaling by 32767 keeps 1.0 within int16_t, which 32768 would overflow.
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        u16(static_cast<uint16_t>(v));
    }
    return out;
}
