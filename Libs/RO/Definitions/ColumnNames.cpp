// Writes "VXRO/ColumnNames.h": every column name of the definitions in a folder once, sorted with the underscore
// before digits and letters, as an array of texts and an enumeration of their positions.

#include "Platform/Exception.h"
#include "RO/ObjectDef.h"

#include <QSaveFile>

#include <algorithm>
#include <iostream>
#include <set>

namespace {

/// The underscore sorts before digits and letters.
struct CColumnOrder {
    bool operator()(const QString& left, const QString& right) const {
        const auto key = [](QString name) { return name.replace(u'_', u'!'); };
        return key(left) < key(right);
    }
};

QByteArray HeaderOf(const std::set<QString, CColumnOrder>& names) {
    QByteArray enumerators, texts;
    int index = 0;
    for (const QString& name : names) {
        enumerators += "    kCol_" + name.toLatin1() + " = " + QByteArray::number(index++) + ",\n";
        texts += "    \"" + name.toLatin1() + "\",\n";
    }
    return "// Generated from the definitions of the data database.\n#pragma once\n\nnamespace VXRO {\n\n"
           "/// The positions of the column names in `kColumnNames`.\nenum EColumn : int {\n" +
           enumerators + "};\n\ninline constexpr int kColumnCount = " + QByteArray::number(index) +
           ";\n\n/// Every column name of the data database once, sorted with the underscore before digits and "
           "letters.\ninline constexpr const char* kColumnNames[kColumnCount] = {\n" +
           texts + "};\n\n} // namespace VXRO\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Usage: RO_ColumnNames <definitions folder> <header>\n";
        return 2;
    }
    try {
        const RO::ADatabaseDef definitions(QString::fromLocal8Bit(argv[1]));
        std::set<QString, CColumnOrder> names;
        for (int classNo = 0; classNo < definitions.getCount(); ++classNo)
            if (const RO::CObjectDef* def = definitions.Find(classNo))
                for (const RO::CFieldDef& field : def->Fields)
                    names.insert(field.Name);
        QSaveFile header(QString::fromLocal8Bit(argv[2]));
        if (!header.open(QIODevice::WriteOnly) || header.write(HeaderOf(names)) < 0 || !header.commit())
            throw Exception(QString("%1: %2").arg(header.fileName(), header.errorString()));
    } catch (const std::exception& error) {
        std::cerr << Platform::MessageOf(error).toStdString() << '\n';
        return 1;
    }
    return 0;
}
