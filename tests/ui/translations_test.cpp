// The English translation is whole: every tr() text of ui/ and app/, as lupdate finds it in the
// sources now, has an English text in translations/velmora_en.ts that keeps its placeholders
// and holds no Japanese. A failure lists each text and where it is.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace velmora {
namespace {

const QString SourceDir = QStringLiteral(VELMORA_SOURCE_DIR);

struct Entry {
  QString Context;
  QString Source;
  QStringList Translations;  // one, or a numerus entry's forms
  bool Unfinished = false;
  bool Gone = false;  // vanished or obsolete: no longer in the sources
  QStringList Places;  // file:line
};

// The entries of a .ts file whose locations are absolute; places relative to the sources.
std::vector<Entry> ReadTs(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  const QDir tsDir = QFileInfo(path).absoluteDir();
  const QDir sources(SourceDir);
  std::vector<Entry> entries;
  QString context;
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto name = xml.name();
    if (name == QLatin1String("name")) {
      context = xml.readElementText();
    } else if (name == QLatin1String("message")) {
      entries.push_back({context, {}, {}, false, false, {}});
    } else if (name == QLatin1String("location") && !entries.empty()) {
      const QString where = tsDir.absoluteFilePath(xml.attributes().value("filename").toString());
      entries.back().Places << sources.relativeFilePath(where) + u':' +
                                   xml.attributes().value("line").toString();
    } else if (name == QLatin1String("source") && !entries.empty()) {
      entries.back().Source = xml.readElementText();
    } else if (name == QLatin1String("translation") && !entries.empty()) {
      const QString type = xml.attributes().value("type").toString();
      Entry& e = entries.back();
      e.Unfinished = type == QLatin1String("unfinished");
      e.Gone = type == QLatin1String("vanished") || type == QLatin1String("obsolete");
      const bool numerus = xml.attributes().value("numerus") == QLatin1String("yes");
      if (!numerus) e.Translations << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    } else if (name == QLatin1String("numerusform") && !entries.empty()) {
      entries.back().Translations << xml.readElementText();
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return entries;
}

QSet<QString> Placeholders(const QString& text) {
  QSet<QString> found;
  static const QRegularExpression placeholder(QStringLiteral("%(?:\\d+|n)"));
  for (auto m = placeholder.globalMatch(text); m.hasNext();) found << m.next().captured();
  return found;
}

bool HoldsJapanese(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF))
      return true;
  }
  return false;
}

// What is wrong with an entry's English, empty when nothing.
QString Problem(const Entry& e) {
  if (e.Unfinished || e.Translations.isEmpty() || e.Translations.contains(QString()))
    return QStringLiteral("no English");
  for (const QString& t : e.Translations) {
    if (HoldsJapanese(t)) return QStringLiteral("Japanese left in \"%1\"").arg(t);
    if (Placeholders(t) != Placeholders(e.Source))
      return QStringLiteral("placeholders differ in \"%1\"").arg(t);
  }
  return {};
}

TEST(Translations, EveryTextOfTheWindowsHasItsEnglish) {
  // The sources as they are, not as the .ts was last brought up to date: lupdate into a copy.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString ts = dir.filePath(QStringLiteral("velmora_en.ts"));
  ASSERT_TRUE(QFile::copy(SourceDir + QStringLiteral("/translations/velmora_en.ts"), ts));
  QProcess update;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LUPDATE"), QStringLiteral(VELMORA_LUPDATE));
  env.insert(QStringLiteral("LUPDATE_LOCATIONS"), QStringLiteral("absolute"));
  update.setProcessEnvironment(env);
  update.start(QStringLiteral("bash"), {SourceDir + QStringLiteral("/scripts/update-translations"), ts});
  ASSERT_TRUE(update.waitForFinished(120000));
  ASSERT_EQ(update.exitCode(), 0) << update.readAllStandardError().toStdString();

  const std::vector<Entry> entries = ReadTs(ts);
  QStringList problems;
  int current = 0;
  for (const Entry& e : entries) {
    if (e.Gone) continue;
    ++current;
    if (const QString problem = Problem(e); !problem.isEmpty())
      problems << QStringLiteral("%1: [%2] %3: %4")
                      .arg(e.Places.join(QStringLiteral(", ")), e.Context, e.Source, problem);
  }
  EXPECT_GT(current, 150);  // the windows' texts were found
  EXPECT_TRUE(problems.isEmpty())
      << "Texts of the windows without their English (translate them in "
         "translations/velmora_en.ts after scripts/update-translations):\n"
      << problems.join(u'\n').toStdString();
}

}  // namespace
}  // namespace velmora
