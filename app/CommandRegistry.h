#pragma once
#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

/// Developer subcommands of the `citybus` executable (bake, orv, gen-grid…).
/// Each lives in its own file under app/commands/ and registers itself with
/// a file-scope `CommandRegistration`:
///
///     static CommandRegistration bake{[](CLI::App& app, int& exitCode) {
///         auto* cmd = app.add_subcommand("bake", "Bake a city's road network");
///         ...
///         cmd->callback([&exitCode, ...] { exitCode = RunBake(...); });
///     }};
///
/// `exitCode` is what `citybus` returns when the subcommand ran.
class CommandRegistry {
public:
    using Setup = std::function<void(CLI::App& app, int& exitCode)>;

    static void Add(Setup setup);
    /// Adds every registered subcommand to `app`.
    static void SetUpAll(CLI::App& app, int& exitCode);

private:
    static std::vector<Setup>& List();
};

struct CommandRegistration {
    explicit CommandRegistration(CommandRegistry::Setup setup) {
        CommandRegistry::Add(std::move(setup));
    }
};
