// The engines a player has named, kept in Velmora.conf: each a name and a command line, one of
// them the computer player and one the analyser (the same engine may be both). GNU Go, as the
// program installs it, is the one engine until the player names others.
//
// Keys: engine.list is the number of engines; engine.K.name and engine.K.command (K = 1..) each
// engine; engine.play and engine.analysis the names chosen. The command of the engine that
// plays is also written to gtp.command, the key the computer player reads.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "settings/more_settings.h"

namespace velmora {

inline constexpr std::string_view EngineListKey = "engine.list";
inline constexpr std::string_view PlayEngineKey = "engine.play";
inline constexpr std::string_view AnalysisEngineKey = "engine.analysis";
inline constexpr std::string_view PlayCommandKey = "gtp.command";
inline constexpr std::string_view DefaultEngineName = "GNU Go";
inline constexpr std::size_t MaxNamedEngines = 32;

struct NamedEngine {
  std::string Name;     // shown to the player; unique, not blank
  std::string Command;  // as SplitCommandLine reads it
  friend bool operator==(const NamedEngine&, const NamedEngine&) = default;
};

struct EngineChoices {
  std::vector<NamedEngine> Engines;  // at least one
  std::string Play;                  // the name of one of them
  std::string Analysis;              // the name of one of them
  friend bool operator==(const EngineChoices&, const EngineChoices&) = default;
};

// The choices of the settings. Without an engine list there is one engine, GNU Go, whose
// command is gtp.command when that is set, else the default command. Entries without a name
// or a command, and a name given twice after its first, are passed over; a choice that names
// no engine of the list falls back to the first.
EngineChoices LoadEngineChoices(const MoreSettings& settings);

// Why the choices cannot be kept (no engine, too many, a blank or repeated name, a blank
// command, a name or command holding a line break, a choice naming no engine); empty when
// they can.
std::string EngineChoicesProblem(const EngineChoices& choices);

// Writes the choices (and gtp.command) in place of the old ones; false, with nothing changed,
// when EngineChoicesProblem finds one.
bool StoreEngineChoices(MoreSettings& settings, const EngineChoices& choices);

// The command of the engine named, the first engine's when none has that name.
const std::string& CommandOf(const EngineChoices& choices, std::string_view name);

}  // namespace velmora
