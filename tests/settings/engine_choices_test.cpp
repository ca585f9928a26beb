// The named engines of Velmora.conf: GNU Go alone until others are named, the engine that plays
// and the analyser, and what cannot be kept.
#include "settings/engine_choices.h"

#include <gtest/gtest.h>

#include "gtp/command_line.h"

namespace velmora {
namespace {

TEST(EngineChoices, GnuGoAloneUntilOthersAreNamed) {
  MoreSettings settings;
  EngineChoices c = LoadEngineChoices(settings);
  ASSERT_EQ(c.Engines.size(), 1u);
  // With no engine keys set, the list still holds one entry, so both roles have an engine to name.
  EXPECT_EQ(c.Engines[0], (NamedEngine{"GNU Go", std::string(gtp::DefaultEngineCommand)}));
  EXPECT_EQ(c.Play, "GNU Go");
  EXPECT_EQ(c.Analysis, "GNU Go");
  // The command the computer player had before the list takes GNU Go's place.
  settings.SetText("gtp.command", "gnugo --mode gtp --level 3");
  // The choices are loaded afresh because c was read before the key was set. Only the command
  // changes.
  EXPECT_EQ(LoadEngineChoices(settings).Engines[0].Command, "gnugo --mode gtp --level 3");
}

TEST(EngineChoices, StoredAndLoadedBack) {
  MoreSettings settings;
  // A key that has nothing to do with engines, set first to show below that storing the choices
  // leaves it alone.
  settings.SetText("search.folder", "/games");
  EngineChoices c;
  c.Engines = {{"GNU Go", "gnugo --mode gtp --level 10"},
               {"Strong", "strong-engine gtp -config 'my gtp.cfg'"},
               {"Quick", "quick-engine --gtp -w net.gz"}};
  c.Play = "GNU Go";
  c.Analysis = "Strong";
  ASSERT_TRUE(StoreEngineChoices(settings, c));
  // Going through the text form checks that quotes and spaces inside a command survive the file,
  // not just the settings in memory.
  const MoreSettings back = ParseMoreSettings(FormatMoreSettings(settings));
  EXPECT_EQ(LoadEngineChoices(back), c);
  EXPECT_EQ(back.Text("gtp.command"), "gnugo --mode gtp --level 10");
  EXPECT_EQ(back.Text("search.folder"), "/games");
  EXPECT_EQ(CommandOf(c, "Quick"), "quick-engine --gtp -w net.gz");
  // An unknown name still yields a command. Here GNU Go is both the first in the list and the
  // engine that plays, so the result fits either as the fallback.
  EXPECT_EQ(CommandOf(c, "nobody"), "gnugo --mode gtp --level 10");

  // A shorter list leaves no entry of the longer one behind; the player's engine's command
  // becomes the computer player's.
  c.Engines.resize(2);
  c.Play = "Strong";
  ASSERT_TRUE(StoreEngineChoices(settings, c));
  // A key that is not set reads as empty text.
  EXPECT_EQ(settings.Text("engine.3.name"), "");
  EXPECT_EQ(settings.Text("gtp.command"), "strong-engine gtp -config 'my gtp.cfg'");
  EXPECT_EQ(LoadEngineChoices(settings), c);
}

TEST(EngineChoices, WhatCannotBeKeptChangesNothing) {
  const EngineChoices good{{{"A", "a --gtp"}, {"B", "b --gtp"}}, "A", "B"};
  struct Case {
    const char* Why;
    EngineChoices Choices;
  };
  // Why is a fragment of the expected message. The empty list also leaves "A" unlisted, yet the
  // message must be about the missing engine. A name of one space counts as no name.
  const Case cases[] = {
      {"no engine", {{}, "A", "A"}},
      {"without a name", {{{" ", "a"}}, " ", " "}},
      {"has no command", {{{"A", ""}}, "A", "A"}},
      {"line break", {{{"A", "a\nquit"}}, "A", "A"}},
      {"two engines named 'A'", {{{"A", "a"}, {"A", "b"}}, "A", "A"}},
      {"plays is not in the list", {good.Engines, "C", "A"}},
      {"analysing engine is not", {good.Engines, "A", "C"}},
  };
  for (const Case& c : cases) {
    MoreSettings settings;
    ASSERT_TRUE(StoreEngineChoices(settings, good));
    const MoreSettings before = settings;
    EXPECT_NE(EngineChoicesProblem(c.Choices).find(c.Why), std::string::npos)
        << c.Why << ": " << EngineChoicesProblem(c.Choices);
    EXPECT_FALSE(StoreEngineChoices(settings, c.Choices)) << c.Why;
    // Comparing the whole settings catches a refused store that had already written some of its
    // keys.
    EXPECT_EQ(settings, before) << c.Why;
  }
}

TEST(EngineChoices, BrokenEntriesOfTheFileArePassedOver) {
  MoreSettings settings = ParseMoreSettings(
      "engine.list=4\r\nengine.1.name=\r\nengine.1.command=x\r\nengine.2.name=K\r\n"
      "engine.2.command=strong-engine gtp\r\nengine.3.name=K\r\nengine.3.command=other\r\n"
      "engine.4.name=L\r\nengine.play=nobody\r\nengine.analysis=K\r\n");
  const EngineChoices c = LoadEngineChoices(settings);
  // Entry 1 has no name, entry 3 repeats K and entry 4 has no command, so only entry 2 remains and
  // the first K keeps its command.
  EXPECT_EQ(c.Engines, (std::vector<NamedEngine>{{"K", "strong-engine gtp"}}));
  // "nobody" is not in the list, so the role falls to K, the only engine left.
  EXPECT_EQ(c.Play, "K");
  EXPECT_EQ(c.Analysis, "K");
}

}  // namespace
}  // namespace velmora
