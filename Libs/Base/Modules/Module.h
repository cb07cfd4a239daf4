#pragma once

#include <QString>
#include <functional>
#include <memory>

class TBase_DB;
class TBase_DbLST;
class TForm;

namespace MP {

/// One area of the product, with its own data modules and windows. As it stands it serves each of its dialog numbers
/// with the list of the table that the number stands for.
class AModule {
public:
    virtual ~AModule() = default;

    /// The module's own data module of a record class, or null. `TBase_DB::Of` asks this.
    virtual TBase_DB* GetDB(int classNo);
    /// The list behind a `VX::EModuleDialog`, or null.
    virtual TBase_DbLST* GetLSTForm(int dialog);
    /// Shows that dialog modally, then each that the user switches to. The owner, which may be null, is hidden
    /// meanwhile.
    virtual void ExecDialog(int dialog, TForm* owner);
    /// A command from the command line; 0 when the module does not know it.
    virtual int ExecCommand(const QString& /*command*/, const QString& /*language*/) { return 0; }
};

/// Stands for a module, whose object it makes on first use.
class CModuleStub {
public:
    using TFactory = std::function<std::unique_ptr<AModule>()>;

    CModuleStub(QString name, QString caption, TFactory factory);

    const QString& getName() const { return fName; }
    const QString& getCaption() const { return fCaption; }
    bool IsLoaded() const { return fModule != nullptr; }
    AModule* getModule();
    void ExecDialog(int dialog, TForm* owner) { getModule()->ExecDialog(dialog, owner); }

    /// Whether the module's main tables are opened when the program starts.
    bool InstantLoad = false;

private:
    QString fName;
    QString fCaption;
    TFactory fFactory;
    std::unique_ptr<AModule> fModule;
};

/// The stub of a module whose interface is `Module`.
template <class Module>
class GModuleStub : public CModuleStub {
public:
    GModuleStub(QString name, QString caption, std::function<std::unique_ptr<Module>()> factory)
        : CModuleStub(std::move(name), std::move(caption), std::move(factory)) {}

    Module* getModule() { return static_cast<Module*>(CModuleStub::getModule()); }
};

} // namespace MP
