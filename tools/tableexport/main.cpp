// Table exporter: turns the design data (one JSON file per table) into the table file the
// game loads. Usage: tableexport <design-data folder> <output file>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "tools/tableexport/DesignData.h"
#include "tools/tableexport/DesignDataError.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <design-data folder> <output file>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path output = argv[2];
    try {
        VekConfig::TableConfig tables;
        tableexport::LoadDesignData(argv[1], tables);
        const std::vector<uint8_t> file = tableexport::ExportTableFile(tables);

        // Written beside the target and renamed over it, so an interrupted build never
        // leaves a half-written table file for the game to load.
        if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path());
        std::filesystem::path temp = output;
        temp += ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
            out.close();
            if (!out) throw std::runtime_error("cannot write " + temp.string());
        }
        std::filesystem::rename(temp, output);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tableexport: %s\n", e.what());
        return 1;
    }
    return 0;
}
