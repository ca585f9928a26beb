/*
 * Moves the named engines between numbered settings keys and an EngineChoices. Loading repairs
 * what it reads, so its result has at least one engine and two choices that name engines of the
 * list. Storing repairs nothing: it refuses choices for which EngineChoicesProblem gives a reason,
 * and writes only after that check.
 */
#include "settings/engine_choices.h"

#include "gtp/command_line.h"

namespace velmora {
namespace {

bool Blank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

bool HasLineBreak(std::string_view text) {
  // The length 3 is needed: without it the view would end at the NUL and not search for it.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::string EngineKey(std::size_t k, std::string_view field) {
  return "engine." + std::to_string(k) + "." + std::string(field);
}

bool Named(const EngineChoices& choices, std::string_view name) {
  for (const NamedEngine& e : choices.Engines)
    if (e.Name == name) return true;
  return false;
}

}  // namespace

EngineChoices LoadEngineChoices(const MoreSettings& settings) {
  EngineChoices out;
  // A count outside the range reads as 0, not as the nearest bound: 33 leads to the single
  // fallback engine below.
  const int count = settings.Number(EngineListKey, 0, 0, static_cast<int>(MaxNamedEngines));
  for (int k = 1; k <= count; ++k) {
    NamedEngine e{settings.Text(EngineKey(static_cast<std::size_t>(k), "name")),
                  settings.Text(EngineKey(static_cast<std::size_t>(k), "command"))};
    // Named looks only at the engines already taken, so the first of two equal names wins. A
    // skipped entry leaves no gap: if 2 of 3 is blank, engine 3 becomes the second.
    if (Blank(e.Name) || Blank(e.Command) || Named(out, e.Name)) continue;
    out.Engines.push_back(std::move(e));
  }
  // Also reached when a list exists but none of its entries was usable; front() below depends on
  // this engine.
  if (out.Engines.empty()) {
    const std::string current = settings.Text(PlayCommandKey);
    out.Engines.push_back({std::string(DefaultEngineName),
                           Blank(current) ? std::string(gtp::DefaultEngineCommand) : current});
  }
  out.Play = settings.Text(PlayEngineKey);
  out.Analysis = settings.Text(AnalysisEngineKey);
  if (!Named(out, out.Play)) out.Play = out.Engines.front().Name;
  if (!Named(out, out.Analysis)) out.Analysis = out.Engines.front().Name;
  return out;
}

std::string EngineChoicesProblem(const EngineChoices& choices) {
  if (choices.Engines.empty()) return "no engine";
  if (choices.Engines.size() > MaxNamedEngines)
    return "more than " + std::to_string(MaxNamedEngines) + " engines";
  for (std::size_t i = 0; i < choices.Engines.size(); ++i) {
    const NamedEngine& e = choices.Engines[i];
    if (Blank(e.Name)) return "an engine without a name";
    if (Blank(e.Command)) return "the engine '" + e.Name + "' has no command";
    if (HasLineBreak(e.Name) || HasLineBreak(e.Command))
      return "the engine '" + e.Name + "' holds a line break";
    // Comparing with earlier engines only is enough, as each pair is met once, at its later
    // member.
    for (std::size_t j = 0; j < i; ++j)
      if (choices.Engines[j].Name == e.Name) return "two engines named '" + e.Name + "'";
  }
  if (!Named(choices, choices.Play)) return "the engine that plays is not in the list";
  if (!Named(choices, choices.Analysis)) return "the analysing engine is not in the list";
  return {};
}

bool StoreEngineChoices(MoreSettings& settings, const EngineChoices& choices) {
  if (!EngineChoicesProblem(choices).empty()) return false;
  // The old count must be read before it is overwritten: going from three engines to one, the keys
  // of engines 2 and 3 would otherwise stay in the file.
  const int old = settings.Number(EngineListKey, 0, 0, static_cast<int>(MaxNamedEngines));
  for (std::size_t k = 1; k <= static_cast<std::size_t>(old); ++k) {
    settings.Remove(EngineKey(k, "name"));
    settings.Remove(EngineKey(k, "command"));
  }
  settings.SetNumber(EngineListKey, static_cast<int>(choices.Engines.size()));
  for (std::size_t k = 1; k <= choices.Engines.size(); ++k) {
    settings.SetText(EngineKey(k, "name"), choices.Engines[k - 1].Name);
    settings.SetText(EngineKey(k, "command"), choices.Engines[k - 1].Command);
  }
  settings.SetText(PlayEngineKey, choices.Play);
  settings.SetText(AnalysisEngineKey, choices.Analysis);
  settings.SetText(PlayCommandKey, CommandOf(choices, choices.Play));
  return true;
}

// The reference points into choices (or to a static empty string when there are no engines), so it
// must not outlive choices or a change to its list.
const std::string& CommandOf(const EngineChoices& choices, std::string_view name) {
  for (const NamedEngine& e : choices.Engines)
    if (e.Name == name) return e.Command;
  static const std::string none;
  return choices.Engines.empty() ? none : choices.Engines.front().Command;
}

}  // namespace velmora
