// synth <recipe.json> <out.wav>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "Synth.h"

// Returns 1 for a wrong argument count or a caught exception, with the reason on stderr, so a
// build step can stop on it.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: synth <recipe.json> <out.wav>\n");
        return 1;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) throw std::runtime_error("cannot read the recipe");
        const nlohmann::json recipe = nlohmann::json::parse(in);
        int rate = 0;
        const std::vector<float> samples = Synth::Render(recipe, rate);
        const std::vector<uint8_t> wav = Synth::EncodeWav(samples, rate);
        // Opened only once the sound is rendered and encoded, so a bad recipe leaves an existing
        // output file untouched.
        std::ofstream out(argv[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        if (!out) throw std::runtime_error("cannot write the sound");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "synth: %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
