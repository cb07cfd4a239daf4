#pragma once

#include "BTL/FormCreator.h"
#include "Platform/Form.h"

/// Names the libraries on which the program is built, with their rights holders.
class TVX_Copyrights : public TForm {
    Q_OBJECT
public:
    TVX_Copyrights();
};

extern BTL::GAuto_FormCreator<TVX_Copyrights> gVX_Copyrights;
