#pragma once

#include "addins/rundo/LST_Base_DBList.h"
#include "addins/rundo/Module.h"

// The lists of the catalogue's tables. The questions of an object class and the measures of an answer are chosen in
// the lists of the questions and of the measures.

class TLST_ObjectClass : public TBase_DBList {
    Q_OBJECT
public:
    explicit TLST_ObjectClass(QObject* owner = nullptr);
};

class TLST_Category : public TBase_DBList {
    Q_OBJECT
public:
    explicit TLST_Category(QObject* owner = nullptr);
};

class TLST_Question : public TBase_DBList {
    Q_OBJECT
public:
    explicit TLST_Question(QObject* owner = nullptr);
};

class TLST_SecurityMeasure : public TBase_DBList {
    Q_OBJECT
public:
    explicit TLST_SecurityMeasure(QObject* owner = nullptr);
};

extern P_RU::GPackageCreator<TLST_ObjectClass> gLST_ObjectClass;
extern P_RU::GPackageCreator<TLST_Category> gLST_Category;
extern P_RU::GPackageCreator<TLST_Question> gLST_Question;
extern P_RU::GPackageCreator<TLST_SecurityMeasure> gLST_SecurityMeasure;
