// `citybus orv`: looks into and writes the game's save files (MS-NRBF object
// streams) from the command line.
//
//   citybus orv dump [--graph] FILE
//       prints the list of records a save file holds as JSON (one object per
//       record); with --graph, or when the file holds something else, the
//       whole object graph
//   citybus orv write [--graph] slots|vehicles IN.json OUT.orv
//       writes a save-slot list or a vehicle list from such JSON, as the game
//       writes it; members left out take a new record's values. With --graph,
//       IN is the whole graph `dump --graph` printed, written back object for
//       object, so a dump and a write give the file's own bytes again. IN "-"
//       reads standard input.
//
// A bad file or bad JSON prints one line on standard error and exits with 1.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "../CommandRegistry.h"
#include "persistence/SaveRecordLayouts.h"
#include "platform/serialization/NrbfJson.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfRecordJson.h"
#include "platform/serialization/NrbfRecordList.h"
#include "platform/serialization/NrbfWriter.h"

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

/// The whole file, or nothing when it is missing, not a regular file or unreadable.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path) {
    if (path == "-") {
        std::vector<std::uint8_t> bytes;
        for (int c = std::getchar(); c != EOF; c = std::getchar())
            bytes.push_back(static_cast<std::uint8_t>(c));
        if (std::ferror(stdin)) return std::nullopt;
        return bytes;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || !in) return std::nullopt;
    std::vector<std::uint8_t> bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (in.gcount() != static_cast<std::streamsize>(size)) return std::nullopt;
    return bytes;
}

int RunDump(const OrvOptions& options) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFile(options.file);
    if (!bytes) return Fail("cannot read " + options.file);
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

/// The stream to write: the records of the JSON list, or the whole graph.
NrbfResult<std::vector<std::uint8_t>> Encode(const OrvOptions& options,
                                             const NrbfRecordLayout& layout,
                                             const nlohmann::ordered_json& json) {
    using Bytes = NrbfResult<std::vector<std::uint8_t>>;
    if (!options.graph) {
        NrbfResult<std::vector<NrbfRecordList::Record>> records =
            NrbfRecordJson::FromJson(layout, json);
        if (!records) return Bytes::Failure(options.input + ": " + records.Error());
        return NrbfRecordList::Write(layout, records.Value());
    }
    NrbfResult<NrbfDocument> document = NrbfJson::FromJson(json);
    if (!document) return Bytes::Failure(options.input + ": " + document.Error());
    // A graph written as a save file must be one the game can load as one.
    const auto list = NrbfRecordList::FromDocument(layout, document.Value());
    if (!list)
        return Bytes::Failure(options.input + ": not a " + options.kind + " file: " + list.Error());
    return NrbfWriter::Write(document.Value());
}

int RunWrite(const OrvOptions& options) {
    if (options.kind != "slots" && options.kind != "vehicles") {
        return Fail("the kind of file is slots or vehicles, not " + options.kind);
    }
    const NrbfRecordLayout& layout =
        options.kind == "slots" ? SaveRecordLayouts::GameSlot() : SaveRecordLayouts::VehicleData();
    const std::optional<std::vector<std::uint8_t>> text = ReadFile(options.input);
    if (!text) return Fail("cannot read " + options.input);
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (json.is_discarded()) return Fail(options.input + ": not valid JSON");
    NrbfResult<std::vector<std::uint8_t>> bytes = Encode(options, layout, json);
    if (!bytes) return Fail(bytes.Error());
    std::ofstream out(options.output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.Value().data()),
              static_cast<std::streamsize>(bytes.Value().size()));
    out.close();
    if (!out) return Fail("cannot write " + options.output);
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
    write->add_flag("--graph", options.graph,
                    "IN is the whole object graph, as dump --graph prints it");
    write->add_option("KIND", options.kind, "slots or vehicles")->required();
    write->add_option("IN", options.input, "JSON list of records (- for standard input)")
        ->required();
    write->add_option("OUT", options.output, "The save file to write")->required();
    write->callback([&exitCode] { exitCode = RunWrite(options); });
}};

}  // namespace
