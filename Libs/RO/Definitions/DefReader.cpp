#include "RO/Definitions/DefReader.h"

#include <QFile>

namespace RO {
namespace {

constexpr int kMaxClassNo = 9999;

QStringList SplitWords(QStringView text) {
    QStringList words;
    for (qsizetype at = 0; at < text.size() && text[at] != u'#';) {
        if (text[at].isSpace()) {
            ++at;
            continue;
        }
        const auto start = at;
        for (QChar quote; at < text.size() && (!quote.isNull() || !text[at].isSpace()); ++at) {
            if (text[at] == quote)
                quote = {};
            else if (quote.isNull() && (text[at] == u'"' || text[at] == u'\''))
                quote = text[at];
        }
        words << text.sliced(start, at - start).toString();
        if (words.back() == u"as")
            return words << text.sliced(at).trimmed().toString();
    }
    return words;
}

bool ReadType(QStringView word, CFieldDef& field) {
    static constexpr std::pair<QStringView, EFieldType> kTypes[] = {
        {u"id", kFT_Largeint},   {u"key", kFT_Largeint}, {u"int", kFT_Integer},    {u"small", kFT_SmallInt},
        {u"flag", kFT_SmallInt}, {u"dbl", kFT_Float},    {u"money", kFT_Currency}, {u"date", kFT_Date},
        {u"ts", kFT_DateTime},   {u"memo", kFT_Memo},    {u"blob", kFT_Blob}};
    if (word.startsWith(u'T')) {
        field.Type = kFT_String;
        field.Size = word.sliced(1).toInt();
        return field.Size > 0;
    }
    const auto found = std::ranges::find(kTypes, word, &std::pair<QStringView, EFieldType>::first);
    if (found == std::end(kTypes))
        return false;
    field.Type = found->second;
    field.IsFlag = word == u"flag";
    if (field.IsFlag)
        field.Default = 0;
    return true;
}

} // namespace

void CDefLine::Fail(const QString& reason) const {
    throw Exception(
        QString("Fehler in der Tabellendefinition %1, Zeile %2: %3").arg(File, QString::number(No), reason));
}

const QString& CDefLine::Word(int index) const {
    if (index >= Words.size())
        Fail("Die Zeile ist unvollständig.");
    return Words[index];
}

int CDefLine::Number(int index) const {
    bool isNumber = false;
    const int number = QStringView(Word(index)).sliced(Word(index).startsWith(u'@') ? 1 : 0).toInt(&isNumber);
    if (!isNumber || number < 0)
        Fail(Word(index) + " ist keine Zahl.");
    return number;
}

int CTableDraft::FieldNo(const QString& name, const CDefLine& line) const {
    const auto found = std::ranges::find(Def->Fields, name, &CFieldDef::Name);
    if (found == Def->Fields.end())
        line.Fail(QString("%1 hat keine Spalte %2.").arg(Def->TableName, name));
    return found->No;
}

QString CDefReader::Unquoted(const QString& word) {
    return word.mid(1, word.size() - 2);
}

Variant CDefReader::ToValue(const QString& word, const CDefLine& line) {
    if (word.startsWith(u'\''))
        return Unquoted(word);
    bool isNumber = false;
    const int number = word.toInt(&isNumber);
    if (!isNumber)
        line.Fail(word + " ist kein Wert.");
    return number;
}

CReferenceDef::EKind CDefReader::ToReferenceKind(const QString& arrow) {
    if (arrow == u"->")
        return CReferenceDef::kRK_Restrict;
    if (arrow == u"=>")
        return CReferenceDef::kRK_Owner;
    return arrow == u"~>" ? CReferenceDef::kRK_Loose : CReferenceDef::kRK_None;
}

CTableDraft& CDefReader::Table(const QString& name, const CDefLine& line) {
    auto* table = fTablesByName.value(name);
    if (!table)
        line.Fail(QString("Die Tabelle %1 gibt es nicht.").arg(name));
    return *table;
}

CObjectDef& CDefReader::AddDef(int classNo, const CDefLine& line) {
    if (classNo > kMaxClassNo || fDatabase.Find(classNo))
        line.Fail(QString("Die Klassennummer %1 ist nicht frei.").arg(classNo));
    auto& defs = fDatabase.fDefs;
    defs.resize(std::max<std::size_t>(defs.size(), classNo + 1));
    defs[classNo] = std::make_unique<CObjectDef>();
    defs[classNo]->ClassNo = defs[classNo]->RecordClassNo = classNo;
    return *defs[classNo];
}

void CDefReader::ReadFile(const QString& name) {
    QFile file(fDatabase.fFolder + '/' + name);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QString("Die Tabellendefinition %1 kann nicht gelesen werden: %2")
                             .arg(file.fileName(), file.errorString()));
    const auto content = QString::fromUtf8(file.readAll());
    int no = 0;
    for (const auto text : QStringView(content).split(u'\n')) {
        ++no;
        auto words = SplitWords(text);
        if (words.isEmpty())
            continue;
        const auto& line = fLines.emplace_back(CDefLine{name, no, std::move(words)});
        if (!text.front().isSpace())
            ReadTopLine(line);
        else if (!fGroup.isEmpty())
            fGroups[fGroup].push_back(&line);
        else if (fTable)
            ReadTableLine(line);
        else
            line.Fail("Die Zeile gehört zu keiner Tabelle.");
    }
}

void CDefReader::ReadTopLine(const CDefLine& line) {
    fGroup.clear();
    fTable = nullptr;
    const auto& keyword = line.Word(0);
    if (keyword == u"table") {
        StartTable(line);
    } else if (keyword == u"group") {
        fGroup = line.Word(1);
    } else if (keyword == u"database") {
        fDatabase.fDefNo = line.Number(1);
        fDatabase.fInfoTable = line.Word(2);
    } else if (keyword == u"generators") {
        fDatabase.fGenerators << line.Words.mid(1);
    } else if (keyword == u"flagtext") {
        FlagText = line.Word(2);
    } else if (keyword == u"include") {
        ReadFile(line.Word(1));
    } else {
        line.Fail(keyword + " ist unbekannt.");
    }
}

void CDefReader::StartTable(const CDefLine& line) {
    auto& def = AddDef(line.Number(2), line);
    def.TableName = def.MainViewName = line.Word(1);
    def.DisplayLabel = Unquoted(line.Word(3));
    def.DisplayLabelPlural = Unquoted(line.Word(4));
    if (fTablesByName.contains(def.TableName))
        line.Fail("Die Tabelle gibt es schon.");
    fTable = &Tables.emplace_back(CTableDraft{&def, {}, {&line}});
    fTablesByName[def.TableName] = fTable;
    if (line.Words.size() > 5)
        UseGroup(fLines.emplace_back(CDefLine{line.File, line.No, line.Words.mid(5)}));
}

void CDefReader::ReadTableLine(const CDefLine& line) {
    const auto& first = line.Word(0);
    if (first.front() == u'+')
        UseGroup(line);
    else if (first.front().isUpper())
        ReadColumn(line);
    else if (first == u"view")
        fTable->Def->MainViewName = line.Word(1);
    else if (first == u"flagtexts")
        AddFlagTexts(line);
    else if (first == u"copy")
        CopyColumns(line);
    else
        fTable->Directives.push_back(&line);
}

void CDefReader::UseGroup(const CDefLine& line) {
    const auto group = fGroups.constFind(line.Word(0).sliced(1));
    if (group == fGroups.cend())
        line.Fail(QString("Die Gruppe %1 gibt es nicht.").arg(line.Word(0)));
    for (const auto* member : *group) {
        if (line.Words.size() > 1) {
            auto& filled = fLines.emplace_back(*member);
            for (int argument = 1; argument < line.Words.size(); ++argument)
                filled.Words.replaceInStrings('$' + QString::number(argument), line.Word(argument));
            member = &filled;
        }
        ReadTableLine(*member);
    }
}

void CDefReader::ReadColumn(const CDefLine& line) {
    auto& def = *fTable->Def;
    CFieldDef field;
    field.Name = line.Word(0);
    field.Type = kFT_Largeint;
    field.IsViewOnly = def.HasView();
    CFieldDraft draft;
    draft.Line = &line;

    for (int at = 1; at < line.Words.size(); ++at) {
        const auto& word = line.Words[at];
        if (word.front() == u'"') {
            field.DisplayLabel = Unquoted(word);
        } else if (word == u"key" || word == u"pk") {
            draft.HasType = field.IsRequired = true;
            def.KeyFieldNos.push_back(static_cast<int>(def.Fields.size()));
            def.KeyGenerator = word == u"key" ? fDatabase.fGenerators.value(0) : QString();
        } else if (ReadType(word, field)) {
            draft.HasType = true;
        } else if (word == u"book") {
            field.IsBookkeeping = field.IsReadonly = true;
        } else if (word == u"!") {
            field.IsRequired = true;
        } else if (const auto kind = ToReferenceKind(word); kind != CReferenceDef::kRK_None) {
            draft.HasType = true;
            draft.ReferenceKind = kind;
            draft.Target = line.Word(++at);
        } else if (word == u"=today") {
            field.DefaultsToToday = true;
        } else if (word.front() == u'=') {
            field.Default = ToValue(word.sliced(1), line);
        } else if (word.front() == u'@') {
            draft.ReferenceNo = line.Number(at);
        } else if (word == u"unique") {
            fTable->Directives.push_back(&fLines.emplace_back(CDefLine{line.File, line.No, {word, field.Name}}));
        } else if (word == u"secret") {
            field.IsSecret = true;
        } else if (word == u"hashed") {
            field.IsHashed = true;
        } else if (word == u"caseless") {
            field.IsCaseless = true;
        } else if (word == u"counter") {
            field.IsCounter = true;
        } else if (word == u"protects") {
            field.Protects = true;
        } else if (word == u"domain") {
            field.Domain = line.Word(++at);
        } else if (word == u"from") {
            draft.Path = line.Word(++at);
        } else if (word == u"as") {
            draft.Formula = line.Word(++at);
        } else {
            line.Fail(word + " ist unbekannt.");
        }
    }

    const bool isDerived = !draft.Path.isEmpty() || !draft.Formula.isEmpty();
    if (!draft.HasType && draft.Path.isEmpty())
        line.Fail("Die Spalte hat keinen Typ.");
    if (field.IsViewOnly && !isDerived)
        line.Fail("Eine Spalte der Sicht braucht from oder as.");
    field.IsComputed = isDerived && !field.IsViewOnly;
    field.IsReadonly |= isDerived;
    if (field.Name.contains(u".."))
        AddRun(field, draft);
    else
        AddField(std::move(field), draft);
}

void CDefReader::AddRun(const CFieldDef& field, const CFieldDraft& draft) {
    const auto dots = field.Name.indexOf(u"..");
    const auto digits = field.Name.size() - dots - 2;
    if (digits >= dots)
        draft.Line->Fail(field.Name + " ist keine Folge von Spalten.");
    const int first = field.Name.sliced(dots - digits, digits).toInt();
    const int last = field.Name.sliced(dots + 2).toInt();
    for (int number = first; number <= last; ++number) {
        auto item = field;
        item.Name = field.Name.first(dots - digits) + QString::number(number).rightJustified(digits, u'0');
        item.DisplayLabel.replace("#+", QString::number(number + 1)).replace(u'#', QString::number(number));
        AddField(std::move(item), draft);
    }
}

void CDefReader::AddField(CFieldDef field, const CFieldDraft& draft) {
    auto& def = *fTable->Def;
    field.No = static_cast<int>(def.Fields.size());
    def.TableFieldCount += field.IsViewOnly ? 0 : 1;
    def.Fields.push_back(std::move(field));
    fTable->Fields.push_back(draft);
}

void CDefReader::AddFlagTexts(const CDefLine& line) {
    for (int no = 0; no < fTable->Def->TableFieldCount; ++no) {
        if (!fTable->Def->Fields[no].IsFlag)
            continue;
        const auto flag = fTable->Def->Fields[no].Name;
        ReadColumn(fLines.emplace_back(CDefLine{line.File, line.No, {'L' + flag.sliced(1), "from", flag}}));
    }
}

void CDefReader::CopyColumns(const CDefLine& line) {
    const auto& source = Table(line.Word(1), line);
    if (&source == fTable)
        line.Fail("Eine Tabelle kann sich nicht selbst kopieren.");
    CFieldDraft draft;
    draft.Line = &line;
    for (auto field : source.Def->Fields) {
        if (!field.IsStored())
            continue;
        field.IsRequired = field.DefaultsToToday = false;
        field.Default = {};
        if (field.DisplayLabel.isEmpty())
            field.DisplayLabel = field.Name;
        AddField(std::move(field), draft);
    }
}

} // namespace RO
