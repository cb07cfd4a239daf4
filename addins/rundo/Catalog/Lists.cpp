#include "addins/rundo/Catalog/Lists.h"

#include "addins/rundo/Catalog/DataModules.h"

TLST_ObjectClass::TLST_ObjectClass(QObject* /*owner*/) : TBase_DBList(&*gDM_ObjectClass, 23012000) {}

TLST_Category::TLST_Category(QObject* /*owner*/) : TBase_DBList(&*gDM_Category, 23011000) {}

TLST_Question::TLST_Question(QObject* /*owner*/) : TBase_DBList(&*gDM_Question, 23013000) {}

TLST_SecurityMeasure::TLST_SecurityMeasure(QObject* /*owner*/) : TBase_DBList(&*gDM_SecurityMeasure, 23015000) {}
