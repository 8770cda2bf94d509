// `citybus orv`: looks into and writes the game's save files (MS-NRBF object
// streams) from the command line.
//
//   citybus orv dump [--graph] FILE
//       prints the list of records a save file holds as JSON (one object per
//       record); with --graph, or when the file holds something else, the
//       whole object graph
//   citybus orv write slots|vehicles IN.json OUT.orv
//       writes a save-slot list or a vehicle list from such JSON, as the game
//       writes it; members left out take a new record's values
//
// A bad file or bad JSON prints one line on standard error and exits with 1.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "../CommandRegistry.h"
#include "persistence/SaveRecordLayouts.h"
#include "platform/serialization/JsonText.h"
#include "platform/serialization/NrbfJson.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfRecordJson.h"
#include "platform/serialization/NrbfRecordList.h"
#include "platform/storage/AtomicFile.h"

namespace {

struct OrvOptions {
    std::string file;
    bool graph = false;
    std::string kind;
    std::string input;
    std::string output;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "citybus orv: %s\n", message.c_str());
    return 1;
}

/// The largest file the tool reads, bytes: saves and their JSON are small.
constexpr std::size_t kMostFileBytes = std::size_t{64} << 20;

/// The whole file, or nothing with the reason in `error`.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path, std::string& error) {
    AtomicFile::Contents contents = AtomicFile::Read(path, kMostFileBytes);
    if (!contents.result) {
        error = contents.result.message;
        return std::nullopt;
    }
    return std::move(contents.bytes);
}

int RunDump(const OrvOptions& options) {
    std::string error;
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFile(options.file, error);
    if (!bytes) return Fail(error);
    NrbfResult<NrbfDocument> document = NrbfReader::Read(*bytes);
    if (!document) return Fail(options.file + ": " + document.Error());
    nlohmann::ordered_json json = NrbfJson::ToJson(document.Value());
    if (!options.graph) {
        NrbfResult<nlohmann::ordered_json> records = NrbfRecordJson::ListToJson(document.Value());
        if (records) json = std::move(records.Value());
    }
    const std::string text =
        json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::printf("%s\n", text.c_str());
    return 0;
}

int RunWrite(const OrvOptions& options) {
    if (options.kind != "slots" && options.kind != "vehicles") {
        return Fail("the kind of file is slots or vehicles, not " + options.kind);
    }
    const NrbfRecordLayout& layout =
        options.kind == "slots" ? SaveRecordLayouts::GameSlot() : SaveRecordLayouts::VehicleData();
    std::string error;
    const std::optional<std::vector<std::uint8_t>> text = ReadFile(options.input, error);
    if (!text) return Fail(error);
    nlohmann::ordered_json json;
    if (!JsonText::Parse(
            std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), json,
            error))
        return Fail(options.input + ": " + error);
    NrbfResult<std::vector<NrbfRecordList::Record>> records =
        NrbfRecordJson::FromJson(layout, json);
    if (!records) return Fail(options.input + ": " + records.Error());
    NrbfResult<std::vector<std::uint8_t>> bytes = NrbfRecordList::Write(layout, records.Value());
    if (!bytes) return Fail(bytes.Error());
    // As the game saves: the old file stays whole until the new one is.
    const AtomicFile::Result written = AtomicFile::Write(options.output, bytes.Value());
    if (!written) return Fail(written.message);
    return 0;
}

CommandRegistration orv{[](CLI::App& app, int& exitCode) {
    static OrvOptions options;
    CLI::App* cmd = app.add_subcommand("orv", "Dump or write save files (.orv object streams)");
    cmd->require_subcommand(1);

    CLI::App* dump = cmd->add_subcommand("dump", "Print the records of a save file as JSON");
    dump->add_flag("--graph", options.graph, "Print the whole object graph");
    dump->add_option("FILE", options.file, "The save file")->required();
    dump->callback([&exitCode] { exitCode = RunDump(options); });

    CLI::App* write = cmd->add_subcommand("write", "Write a save file from JSON records");
    write->add_option("KIND", options.kind, "slots or vehicles")->required();
    write->add_option("IN", options.input, "JSON list of records")->required();
    write->add_option("OUT", options.output, "The save file to write")->required();
    write->callback([&exitCode] { exitCode = RunWrite(options); });
}};

}  // namespace
