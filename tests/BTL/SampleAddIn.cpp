#include "BTL/CardoW.h"

namespace Sample {

void SetFolder(const QString& folder) {
    WIN::CCardoW::SetDefaultPath(folder);
}

} // namespace Sample

extern "C" void SampleIniFile(QString* path) {
    Sample::SetFolder("/add-in");
    *path = WIN::CCardoW("S", "a.ini").GetFile();
}

extern "C" void NotExported() {}
