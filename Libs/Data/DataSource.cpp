#include "Data/DataSet.h"

TDataSource::TDataSource(QObject* owner, TDataSet* dataSet) : QObject(owner) {
    SetDataSet(dataSet);
}

TDataSource::~TDataSource() {
    if (fDataSet)
        std::erase(fDataSet->fSources, this);
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == fDataSet)
        return;
    if (fDataSet) {
        std::erase(fDataSet->fSources, this);
        fDataSet->disconnect(this);
    }
    fDataSet = dataSet;
    if (dataSet) {
        dataSet->fSources.push_back(this);
        const auto repeat = [this]<class... Args>(void (TDataSet::*signal)(Args...),
                                                  void (TDataSource::*echo)(Args...)) {
            connect(fDataSet, signal, this, [this, echo](Args... args) {
                if (fEnabled)
                    (this->*echo)(args...);
            });
        };
        repeat(&TDataSet::StateChanged, &TDataSource::StateChanged);
        repeat(&TDataSet::RowsChanged, &TDataSource::RowsChanged);
        repeat(&TDataSet::DataChanged, &TDataSource::DataChanged);
        repeat(&TDataSet::UpdateData, &TDataSource::UpdateData);
    }
    NotifyAll();
    for (TDataSet* detail : QList(fDetails)) {
        if (detail)
            detail->FollowMaster();
    }
}

void TDataSource::SetEnabled(bool enabled) {
    if (std::exchange(fEnabled, enabled) != enabled)
        NotifyAll();
}

EDataSetState TDataSource::State() const {
    return fEnabled && fDataSet ? fDataSet->State() : kDS_Inactive;
}

void TDataSource::NotifyAll() {
    Q_EMIT StateChanged();
    Q_EMIT RowsChanged();
    Q_EMIT DataChanged(nullptr);
}
