// The files that make a Linux desktop open records with Velmora: the desktop entry and the
// shared-mime-info types it names.
#include <gtest/gtest.h>

#include <QFile>
#include <QMimeDatabase>
#include <QSet>
#include <QXmlStreamReader>

#include "records/reader.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

QByteArray DataFile(const char* name) {
  QFile file(QStringLiteral(VELMORA_APP_DATA "/") + QString::fromLatin1(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// The value of key in the desktop entry's main group.
QString EntryValue(const QString& entry, const QString& key) {
  for (const QString& line : entry.split(u'\n'))
    if (line.startsWith(key + u'=')) return line.mid(key.size() + 1);
  return {};
}

TEST(DesktopFiles, TheEntryOpensEveryRecordTypeThatTheMimeFileDeclares) {
  const QString entry = QString::fromUtf8(DataFile("velmora.desktop"));
  EXPECT_EQ(EntryValue(entry, QStringLiteral("Exec")), QStringLiteral("velmora %f"));

  // The types of our own, each with its glob and comments.
  QXmlStreamReader xml(DataFile("velmora-mime.xml"));
  QSet<QString> declared;
  QSet<QString> extensions;
  QString type;
  int comments = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"mime-info") {
      EXPECT_EQ(xml.namespaceUri(),
                QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    } else if (xml.name() == u"mime-type") {
      type = xml.attributes().value(QLatin1String("type")).toString();
      declared.insert(type);
    } else if (xml.name() == u"glob") {
      const QString pattern = xml.attributes().value(QLatin1String("pattern")).toString();
      ASSERT_TRUE(pattern.startsWith(QStringLiteral("*."))) << pattern.toStdString();
      extensions.insert(pattern.mid(1));
      // A file the desktop gives the program is a file the program takes for a record.
      EXPECT_TRUE(IsRecordFileName(ToUtf8(QStringLiteral("game") + pattern.mid(1))));
    } else if (xml.name() == u"comment") {
      ++comments;
    }
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " line " << xml.lineNumber();
  EXPECT_EQ(extensions, (QSet<QString>{".ig1", ".ugf", ".mgt", ".nkn"}));
  EXPECT_EQ(comments, 2 * declared.size());  // English and Japanese

  // The entry names them and SGF, which the system's database knows already.
  QSet<QString> named;
  for (const QString& t : EntryValue(entry, QStringLiteral("MimeType")).split(u';'))
    if (!t.isEmpty()) named.insert(t);
  QSet<QString> expected = declared;
  expected.insert(QStringLiteral("application/x-go-sgf"));
  EXPECT_EQ(named, expected);
  EXPECT_EQ(QMimeDatabase().mimeTypeForFile(QStringLiteral("game.sgf"),
                                            QMimeDatabase::MatchExtension).name(),
            QStringLiteral("application/x-go-sgf"));
}

}  // namespace
}  // namespace velmora
