/*
 * Turns a folder of JSON design data into the bytes of the table file. Both directions follow the
 * field list of TableConfig: loading takes each file name from a field's name and hands the rows
 * to RecordFromJson, and exporting serializes the filled tables and reads the result back before
 * returning it.
 */
#include "tools/tableexport/DesignData.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/tableexport/TableJson.h"

namespace tableexport {

// Tables are filled one after another, so after an exception those already read keep their new
// rows.
void LoadDesignData(const std::filesystem::path& dir, VekConfig::TableConfig& tables) {
    VekConfig::ForEachField<VekConfig::TableConfig>([&](const auto& field) {
        const std::string fileName = std::string(field.name) + ".json";
        const std::filesystem::path path = dir / fileName;
        std::ifstream in(path, std::ios::binary);
        if (!in) throw DesignDataError(path.string() + ": cannot open the table's design data");
        nlohmann::json rows;
        try {
            rows =
                nlohmann::json::parse(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } catch (const nlohmann::json::parse_error& e) {
            throw DesignDataError(path.string() + ": " + e.what());
        }
        if (!rows.is_array()) throw DesignDataError(fileName + ": expected an array of rows");
        auto& table = tables.*field.member;
        table.clear();
        for (size_t i = 0; i < rows.size(); ++i) {
            // A fresh row each time, so a missing key gets the field's default and not the
            // previous row's value.
            typename std::remove_cvref_t<decltype(table)>::value_type row{};
            RecordFromJson(rows[i], row, fileName + " row " + std::to_string(i + 1));
            table.push_back(std::move(row));
        }
    });
}

std::vector<uint8_t> ExportTableFile(const VekConfig::TableConfig& tables) {
    VekConfig::TableWriter body;
    VekConfig::TableConfig::Serialize(tables, body);
    std::vector<uint8_t> file =
        VekConfig::TableWriter::MakeFile(body.Data(), VekConfig::TableConfig::GetBuildID());

    // Serves only the read-back and is dropped afterwards; the caller gets the bytes, not this
    // copy.
    VekConfig::TableConfig check;
    VekConfig::TableReader reader(file);
    if (reader.CheckHeader(VekConfig::TableConfig::GetBuildID()) != VekConfig::HeaderResult::Accepted)
        throw DesignDataError("the written header does not verify");
    try {
        VekConfig::TableConfig::Deserialize(check, reader);
    } catch (const VekConfig::TableReadError& e) {
        throw DesignDataError(std::string("the exported tables do not load: ") + e.what());
    }
    return file;
}

}  // namespace tableexport
