#pragma once

#include "addins/rundo/LST_Base_DBList.h"
#include "addins/rundo/Module.h"

class QAction;

/// The list of all analyses. Its tables menu leads on to the host's lists of the devices, whose chain the module runs,
/// and an item of its extras opens the catalogue. While it serves to choose an analysis, neither is offered.
class TLST_HazardAnalysis : public TBase_DBList {
    Q_OBJECT
public:
    explicit TLST_HazardAnalysis(QObject* owner = nullptr);

    QAction* fMI_Catalogue;

private:
    void AddListLinks();
};

extern P_RU::GPackageCreator<TLST_HazardAnalysis> gLST_HazardAnalysis;
