#pragma once

#include <QString>

/// Every folder of this installation and the settings that decide them, under headings. Creates no folder.
QString PathListing();
