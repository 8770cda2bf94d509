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
#include "platform/serialization/NrbfWriter.h"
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

/// The whole file ("-": standard input), or nothing with the reason in `error`.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path, std::string& error) {
    if (path == "-") {
        std::vector<std::uint8_t> bytes;
        for (int c = std::getchar(); c != EOF; c = std::getchar()) {
            if (bytes.size() >= kMostFileBytes) {
                error = "standard input holds more than " + std::to_string(kMostFileBytes >> 20) +
                        " MB";
                return std::nullopt;
            }
            bytes.push_back(static_cast<std::uint8_t>(c));
        }
        if (std::ferror(stdin)) {
            error = "cannot read standard input";
            return std::nullopt;
        }
        return bytes;
    }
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
    std::string error;
    const std::optional<std::vector<std::uint8_t>> text = ReadFile(options.input, error);
    if (!text) return Fail(error);
    nlohmann::ordered_json json;
    if (!JsonText::Parse(
            std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), json,
            error))
        return Fail(options.input + ": " + error);
    NrbfResult<std::vector<std::uint8_t>> bytes = Encode(options, layout, json);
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
    write->add_flag("--graph", options.graph,
                    "IN is the whole object graph, as dump --graph prints it");
    write->add_option("KIND", options.kind, "slots or vehicles")->required();
    write->add_option("IN", options.input, "JSON list of records (- for standard input)")
        ->required();
    write->add_option("OUT", options.output, "The save file to write")->required();
    write->callback([&exitCode] { exitCode = RunWrite(options); });
}};

}  // namespace
