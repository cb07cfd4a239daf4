#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DLG.h"
#include "Data/DataSetUtilities.h"

namespace Ui {
class VX_DLG_Generator;
}

/// Shows a counter and lets the user set it.
class TVX_DLG_Counter : public TBase_DLG {
    Q_OBJECT

public:
    ~TVX_DLG_Counter() override;

protected:
    TVX_DLG_Counter(QObject* owner, int formNo);
    /// True after OK; `value` is then what was typed, or nothing when that is no 32-bit number.
    bool Ask(std::int64_t current, std::optional<int>& value);

    std::unique_ptr<Ui::VX_DLG_Generator> fUi;
};

/// Sets a generator of the database.
class TVX_DLG_Generator : public TVX_DLG_Counter {
    Q_OBJECT

public:
    explicit TVX_DLG_Generator(QObject* owner = nullptr) : TVX_DLG_Counter(owner, 0) {}
    /// True when the generator was set. Shows its own errors.
    bool Execute(const QString& generator, int helpContext);
};

/// Sets the counter of a customer's device numbers.
class TVX_DLG_DevGenerator : public TVX_DLG_Counter {
    Q_OBJECT

public:
    explicit TVX_DLG_DevGenerator(QObject* owner = nullptr);
    /// False when cancelled, and for a customer without a counter.
    bool Execute(DB::TID customer);
};

extern BTL::GAuto_FormCreator<TVX_DLG_Generator> gVX_DLG_Generator;
extern BTL::GAuto_FormCreator<TVX_DLG_DevGenerator> gVX_DLG_DevGenerator;
