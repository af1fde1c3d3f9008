// The shared skeleton: rest layout, bind pose and forward kinematics.
#include "Model.h"

namespace chargen
{

const int kParent[BONE_COUNT] = {-1,      PELVIS,    SPINE,  CHEST,   NECK,    CHEST,     L_CLAV,
                                 L_UPARM, L_FOREARM, CHEST,  R_CLAV,  R_UPARM, R_FOREARM, PELVIS,
                                 L_THIGH, L_SHIN,    PELVIS, R_THIGH, R_SHIN};

const char* const kBoneName[BONE_COUNT] = {"pelvis",     "spine",      "chest",     "neck",    "head",
                                           "l_clavicle", "l_upperarm", "l_forearm", "l_hand",  "r_clavicle",
                                           "r_upperarm", "r_forearm",  "r_hand",    "l_thigh", "l_shin",
                                           "l_foot",     "r_thigh",    "r_shin",    "r_foot"};

// Model-space joint positions of the T-pose (y up, face towards -z, the figure's right at +x).
static V3 RestPos(int b)
{
    switch (b)
    {
    case PELVIS:
        return {0, 0.44, 0};
    case SPINE:
        return {0, 0.52, 0};
    case CHEST:
        return {0, 0.61, 0};
    case NECK:
        return {0, 0.70, 0};
    case HEAD:
        return {0, 0.74, 0};
    case L_CLAV:
        return {-0.04, 0.67, 0};
    case L_UPARM:
        return {-0.125, 0.665, 0};
    case L_FOREARM:
        return {-0.255, 0.665, 0};
    case L_HAND:
        return {-0.37, 0.665, 0};
    case L_THIGH:
        return {-0.07, 0.42, 0};
    case L_SHIN:
        return {-0.07, 0.23, 0};
    case L_FOOT:
        return {-0.07, 0.045, 0};
    default:
        break;
    }
    // Right side mirrors the left.
    static const int mirror[BONE_COUNT] = {
        0, 0, 0, 0, 0, 0, 0, 0, 0, L_CLAV, L_UPARM, L_FOREARM, L_HAND, 0, 0, 0, L_THIGH, L_SHIN, L_FOOT};
    V3 p = RestPos(mirror[b]);
    p.x = -p.x;
    return p;
}

V3 RestOffset(int b)
{
    if (kParent[b] < 0) return RestPos(b);
    return RestPos(b) - RestPos(kParent[b]);
}

Q BindLocal(int b)
{
    // Arms hang at 50 degrees in the bind pose, so the everyday poses bend the shoulders little.
    if (b == L_UPARM) return Q::euler(0, 0, 50);
    if (b == R_UPARM) return Q::euler(0, 0, -50);
    return Q();
}

World Solve(const Pose& p)
{
    World w;
    for (int b = 0; b < BONE_COUNT; ++b)
    {
        const Q local = BindLocal(b) * p.local[b];
        const int parent = kParent[b];
        if (parent < 0)
        {
            w.rot[b] = local;
            w.pos[b] = RestOffset(b) + p.root;
        }
        else
        {
            w.rot[b] = w.rot[parent] * local;
            w.pos[b] = w.pos[parent] + w.rot[parent].rotate(RestOffset(b));
        }
    }
    return w;
}

World BindWorld()
{
    return Solve(Pose());
}

} // namespace chargen
