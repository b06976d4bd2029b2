// The list numbers and bullets of a Word XML document's numbering part (word/numbering.xml, or the
// single file's own w:numbering): each numbered paragraph's label, counted as the paragraphs come.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTextBlockFormat>

#include <vector>

class wordnumbering {
 public:
  explicit wordnumbering(const QByteArray& xml);

  // The label of the next paragraph of the list at the level (0-8): its level's text with each
  // %N the count of level N in its number format, or its bullet; empty for a list or level the
  // part does not define. Counting a level restarts the levels below it.
  QString next(const QString& list, int level);
  // The paragraph format of the list's level (its w:pPr: the indents), empty when undefined.
  QTextBlockFormat paragraph(const QString& list, int level) const;

 private:
  struct level {
    QString format = QStringLiteral("decimal"), text;
    int start = 1;
    QTextBlockFormat paragraph;
  };
  // The levels of the list, null for a list the part does not define or a level outside 0-8.
  const std::vector<level>* levelsof(const QString& list, int level) const;

  QHash<QString, QString> abstracts_;                 // w:num w:numId to its w:abstractNumId
  QHash<QString, std::vector<level>> levels_;          // w:abstractNum's nine levels
  QHash<QString, std::vector<int>> counts_;            // by w:numId
};
