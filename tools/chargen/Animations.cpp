// The fifteen avatar animations, posed from arm directions and joint angles and sampled at 30 fps.
#include <algorithm>

#include "Model.h"

namespace chargen
{

namespace
{

// One arm: upper-arm and forearm directions in the chest's frame, hand angles and shoulder shrug.
struct ArmSpec
{
    // up and fore may have any non-zero length, because ToPose uses just their direction. In these
    // vectors -y points down and -z to the front, and poses multiply x by the side sign to mirror
    // the arms. hand is different: it holds Euler angles in degrees.
    V3 up, fore, hand;
    // Degrees about z. ToPose multiplies it by the side sign, so one value moves both shoulders
    // symmetrically.
    double shrug = 0;
};

// A readable pose: root offset, joint angles in degrees and the two arms (0 left, 1 right).
struct Spec
{
    // root is an offset, the other fields are Euler angles. Base sets no more than the arms and
    // the head, so the rest keeps V3's default value until a gesture assigns it.
    V3 root, pelvis, spine, chest, neck, head;
    ArmSpec arm[2];
    V3 thigh[2], shin[2], foot[2];
};

// Side sign of arm or leg i: -1 left (-x), +1 right (+x).
double Side(int i)
{
    return i == 0 ? -1.0 : 1.0;
}

// Rotation taking unit vector a to unit vector b along the shortest arc.
Q Arc(V3 a, V3 b)
{
    a = a.norm();
    b = b.norm();
    const double d = a.dot(b);
    // For opposite vectors the cross product and 1 + d both go to zero, so the general formula
    // below would divide by almost nothing. Any axis perpendicular to a gives a valid half turn; z
    // is tried first, and y steps in when a itself lies along z.
    if (d < -0.9999)
    {
        V3 ax = a.cross(V3(0, 0, 1));
        if (ax.len() < 1e-6) ax = a.cross(V3(0, 1, 0));
        return Q::axis(ax, 180);
    }
    const V3 c = a.cross(b);
    // Half-angle shortcut without trigonometry: (a x b, 1 + a.b), once normalised, is the wanted
    // rotation. For a = (1,0,0) and b = (0,1,0) it gives (0,0,1,1), which divided by the square
    // root of 2 is a quarter turn about z.
    Q q(c.x, c.y, c.z, 1 + d);
    const double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// The resting stance every animation starts and ends in: arms hanging relaxed, weight centred.
Spec Base()
{
    Spec s;
    for (int i = 0; i < 2; ++i)
    {
        const double k = Side(i);
        s.arm[i].up = V3(k * 0.16, -1, 0.03);
        // The forearm points a little further forward than the upper arm (z -0.22 against 0.03),
        // so the elbow hangs slightly bent rather than locked straight.
        s.arm[i].fore = V3(k * 0.06, -1, -0.22);
        s.arm[i].hand = V3(0, 0, 0);
    }
    s.head = V3(-3, 0, 0);
    return s;
}

// Component-wise blend of two poses.
Spec Mix(const Spec& a, const Spec& b, double t)
{
    auto l = [t](const V3& p, const V3& q) { return p + (q - p) * t; };
    Spec s;
    s.root = l(a.root, b.root);
    s.pelvis = l(a.pelvis, b.pelvis);
    s.spine = l(a.spine, b.spine);
    s.chest = l(a.chest, b.chest);
    s.neck = l(a.neck, b.neck);
    s.head = l(a.head, b.head);
    for (int i = 0; i < 2; ++i)
    {
        // Directions are normalised before blending, so a key written with longer vectors does not
        // pull harder than its neighbour. The blend itself is shorter than one and ToPose
        // normalises it again. Exactly opposite directions would cancel at t = 0.5, so
        // neighbouring keys have to avoid them.
        s.arm[i].up = l(a.arm[i].up.norm(), b.arm[i].up.norm());
        s.arm[i].fore = l(a.arm[i].fore.norm(), b.arm[i].fore.norm());
        s.arm[i].hand = l(a.arm[i].hand, b.arm[i].hand);
        s.arm[i].shrug = a.arm[i].shrug + (b.arm[i].shrug - a.arm[i].shrug) * t;
        s.thigh[i] = l(a.thigh[i], b.thigh[i]);
        s.shin[i] = l(a.shin[i], b.shin[i]);
        s.foot[i] = l(a.foot[i], b.foot[i]);
    }
    return s;
}

// Turns a readable pose into local bone rotations.
Pose ToPose(const Spec& s)
{
    Pose p;
    p.root = s.root;
    auto e = [](const V3& a) { return Q::euler(a.x, a.y, a.z); };
    p.local[PELVIS] = e(s.pelvis);
    p.local[SPINE] = e(s.spine);
    p.local[CHEST] = e(s.chest);
    p.local[NECK] = e(s.neck);
    p.local[HEAD] = e(s.head);
    const int clav[2] = {L_CLAV, R_CLAV}, up[2] = {L_UPARM, R_UPARM}, fo[2] = {L_FOREARM, R_FOREARM},
              ha[2] = {L_HAND, R_HAND}, th[2] = {L_THIGH, R_THIGH}, sh[2] = {L_SHIN, R_SHIN},
              ft[2] = {L_FOOT, R_FOOT};
    for (int i = 0; i < 2; ++i)
    {
        const double k = Side(i);
        const V3 rest(k, 0, 0);
        p.local[clav[i]] = Q::euler(0, 0, k * s.arm[i].shrug);
        // The arm's zero direction is straight out to its own side, (-1,0,0) or (1,0,0), and both
        // arm rotations are measured from there.
        const Q want_up = Arc(rest, s.arm[i].up);
        // want_up is the rotation wanted in the chest's frame, while local rotations come on top
        // of the bind pose. Multiplying by the inverse bind rotation makes BindLocal * local equal
        // want_up. A shrug on the clavicle is not taken out again, so it moves the arm as well.
        p.local[up[i]] = BindLocal(up[i]).conj() * want_up;
        // The spec gives the forearm in the chest's frame, but its bone hangs from the upper arm.
        // Undoing want_up first expresses the direction in the upper arm's frame, so changing up
        // in a pose leaves the forearm's direction in the chest's frame unchanged.
        const V3 fore_in_up = want_up.conj().rotate(s.arm[i].fore.norm());
        p.local[fo[i]] = Arc(rest, fore_in_up);
        p.local[ha[i]] = e(s.arm[i].hand);
        // Side sway of the root is taken up by the hips, so the feet stay where they are.
        const double comp = -std::atan2(s.root.x, 0.38) * 180 / M_PI;
        // comp is the lean that a sideways shift makes over a height of 0.38: root.x = 0.014 gives
        // atan(0.0368), about 2.1 degrees, with the sign reversed. The foot gets the opposite
        // angle below so that the sole does not tilt with the leg.
        p.local[th[i]] = e(s.thigh[i] + V3(0, 0, comp));
        p.local[sh[i]] = e(s.shin[i]);
        p.local[ft[i]] = e(s.foot[i] + V3(0, 0, -comp));
    }
    return p;
}

// A keyed animation: poses at times, eased from one to the next.
struct Key
{
    // Seconds. Keyed divides by the gap between neighbouring keys, so times must rise strictly;
    // two equal times would divide by zero.
    double t;
    Spec s;
};

double Ease(double x)
{
    // The clamp lets callers pass times from outside a ramp: the result stays 0 before it and 1
    // after it. The envelopes below depend on this when they multiply a rising and a falling ramp.
    // The curve is flat at both ends, so motion starts and stops without a jerk; 0.25 gives about
    // 0.16 and 0.5 gives 0.5.
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

Anim Sample(const std::string& name, double duration, bool loop, const std::function<Spec(double)>& at)
{
    Anim a;
    a.name = name;
    a.duration = duration;
    a.loop = loop;
    // The extra frame makes both ends part of the samples: 4.0 seconds give 121 frames, with 120
    // steps between them.
    const int F = static_cast<int>(std::lround(30 * duration)) + 1;
    for (int k = 0; k < F; ++k)
    {
        // The last frame uses the exact duration, so rounding cannot miss the final key. It also
        // keeps a one-frame animation from dividing by F - 1 = 0.
        const double t = (k == F - 1) ? duration : k * duration / (F - 1);
        a.frames.push_back(ToPose(at(t)));
    }
    // A looping function must already return to its start by itself. Copying the first frame
    // merely removes the tiny rounding difference, such as sin(2 pi) not being exactly zero; it
    // would not hide a real jump.
    if (loop) a.frames.back() = a.frames.front();
    return a;
}

Anim Keyed(const std::string& name, const std::vector<Key>& keys,
           const std::function<void(double, Spec&)>& extra = nullptr)
{
    // The last key's time is the length of the animation, so keys must hold at least two entries
    // and begin at time 0. extra runs on each frame after the blend and can therefore add movement
    // on top of the keys.
    const double d = keys.back().t;
    return Sample(name, d, false,
                  [&](double t)
                  {
                      size_t i = 0;
                      // The search stops at the second to last key, so t equal to the duration
                      // still has a following key and gives f = 1. In handslap, t = 0.5 falls
                      // between 0.45 and 0.62: f is 0.29 and the eased blend 0.21.
                      while (i + 1 < keys.size() - 1 && t >= keys[i + 1].t)
                          ++i;
                      const double f = (t - keys[i].t) / (keys[i + 1].t - keys[i].t);
                      Spec s = Mix(keys[i].s, keys[i + 1].s, Ease(f));
                      if (extra) extra(t, s);
                      return s;
                  });
}

// Poses used by several gestures.
Spec HandsOnFace()
{
    Spec s = Base();
    for (int i = 0; i < 2; ++i)
    {
        const double k = Side(i);
        s.arm[i].up = V3(k * 0.15, -0.10, -1.0);
        // The inward x and the strong upward y bring both forearms from the raised elbows back
        // towards the middle of the face.
        s.arm[i].fore = V3(-k * 0.45, 0.90, 0.02);
        s.arm[i].hand = V3(0, 0, 0);
    }
    s.head = V3(-22, 0, 0);
    s.neck = V3(-8, 0, 0);
    s.chest = V3(-8, 0, 0);
    return s;
}

Spec ArmsCrossed()
{
    Spec s = Base();
    for (int i = 0; i < 2; ++i)
    {
        const double k = Side(i);
        s.arm[i].up = V3(k * 0.30, -0.80, -0.45);
        // The index breaks the symmetry on purpose: the left forearm gets y 0.12 and z -0.30, the
        // right one 0.18 and -0.42. The right arm thus lies higher and further forward, and the
        // two do not run through each other.
        s.arm[i].fore = V3(-k * 0.95, 0.12 + 0.06 * i, -0.30 - 0.12 * i);
    }
    return s;
}

Spec HandsTogether(double height)
{
    Spec s = Base();
    for (int i = 0; i < 2; ++i)
    {
        const double k = Side(i);
        s.arm[i].up = V3(k * 0.05, -0.80, -0.55);
        // height is the upward part of the forearm direction before normalising, not a position.
        // Negative values point the forearms down to the belly, positive ones up to the chest.
        s.arm[i].fore = V3(-k * 0.78, height, -0.60);
    }
    return s;
}

} // namespace

std::vector<Anim> BuildAnimations()
{
    std::vector<Anim> out;
    const Spec base = Base();
    const double TAU = 2 * M_PI;

    // 0: breathing and a slow sway.
    out.push_back(Sample("avatar_idle_01", 4.0, true,
                         [&](double t)
                         {
                             Spec s = base;
                             // Both waves complete whole periods in 4 seconds, one and two of
                             // them, which is what closes the loop. A changed duration needs
                             // changed divisors as well.
                             const double b = std::sin(TAU * t / 4.0), b2 = std::sin(TAU * 2 * t / 4.0);
                             s.root = V3(0.006 * b, 0.003 * std::sin(TAU * 2 * t / 4.0 + 0) * 0.5, 0);
                             s.chest = V3(-2 * b2, 0, 1.5 * b);
                             // The head rolls by -1.5 * b against the chest's 1.5 * b, so it stays
                             // upright while the trunk sways.
                             s.head = base.head + V3(1.5 * b2, 3 * b, -1.5 * b);
                             for (int i = 0; i < 2; ++i)
                                 s.arm[i].up = base.arm[i].up + V3(0, 0, 0.04 * b2);
                             return s;
                         }));
    // 1: weight shift with a look to each side.
    out.push_back(Sample("avatar_idle_02", 3.0, true,
                         [&](double t)
                         {
                             Spec s = base;
                             const double b = std::sin(TAU * t / 3.0);
                             // The vertical term runs at double speed and is lowest when the sway
                             // is widest: at t = 0.75, x is 0.014 and y is -0.004. The body thus
                             // sinks a little over either leg.
                             s.root = V3(0.014 * b, -0.002 * (1 - std::cos(TAU * 2 * t / 3.0)), 0);
                             s.pelvis = V3(0, 0, -3 * b);
                             s.spine = V3(0, 0, 2 * b);
                             s.chest = V3(-1.5 * std::sin(TAU * 2 * t / 3.0), 4 * b, 1.5 * b);
                             s.head = base.head + V3(0, 10 * b, -2 * b);
                             for (int i = 0; i < 2; ++i)
                                 s.arm[i].fore =
                                     base.arm[i].fore + V3(0, 0, -0.08 * std::sin(TAU * 2 * t / 3.0));
                             return s;
                         }));
    // 2: hands on hips, looking around.
    out.push_back(Sample("avatar_idle_03", 4.0, true,
                         [&](double t)
                         {
                             Spec hips = base;
                             for (int i = 0; i < 2; ++i)
                             {
                                 const double k = Side(i);
                                 hips.arm[i].up = V3(k * 0.75, -0.65, 0.12);
                                 hips.arm[i].fore = V3(-k * 0.55, -0.62, -0.25);
                             }
                             // The distance to the nearer end drives the ramp, so the hands reach
                             // the hips in the first 0.6 seconds and leave in the last 0.6; t =
                             // 0.3 and t = 3.7 both give 0.5. The loop therefore starts and ends
                             // in the resting stance.
                             const double env = Ease(std::min(t, 4.0 - t) / 0.6);
                             Spec s = Mix(base, hips, env);
                             const double b = std::sin(TAU * t / 4.0);
                             // The turn is added without the envelope, which works because the
                             // sine is zero at t = 0 and t = 4.
                             s.chest = s.chest + V3(0, 8 * b, 0);
                             s.head = s.head + V3(2 * std::sin(TAU * 2 * t / 4.0), 14 * b, 0);
                             return s;
                         }));
    // 3: a happy "yes!": the right fist shoots up, pumps twice, with a little hop.
    {
        Spec up = base, pump = base, hop = base;
        up.arm[1].up = V3(0.45, 0.85, -0.15);
        up.arm[1].fore = V3(0.05, 1.0, -0.05);
        up.arm[1].hand = V3(0, 0, 0);
        up.arm[0].up = V3(-0.35, -0.85, -0.25);
        up.arm[0].fore = V3(0.2, -0.6, -0.75);
        up.head = V3(12, -4, 4);
        up.chest = V3(6, -4, 4);
        up.root = V3(0, 0.03, 0);
        // Copying up first keeps the left arm and everything else not set below the same in both
        // poses, so just the right arm, trunk, head and height pump.
        pump = up;
        pump.arm[1].up = V3(0.75, -0.05, -0.45);
        pump.arm[1].fore = V3(0.05, 1.0, -0.20);
        pump.chest = V3(-6, -6, 2);
        pump.head = V3(0, -4, 2);
        pump.root = V3(0, -0.015, 0);
        hop = up;
        // ToPose makes up for root.x alone, so this height lifts the feet too and reads as a hop.
        hop.root = V3(0, 0.045, 0);
        out.push_back(
            Keyed("tembrio",
                  {{0.0, base}, {0.3, up}, {0.55, pump}, {0.8, hop}, {1.05, pump}, {1.35, up}, {2.2, base}}));
    }
    // 4: churning the butter: hands together going round in front of the belly.
    {
        Spec s0 = HandsTogether(-0.1);
        out.push_back(Keyed(
            "butterchurn", {{0.0, base}, {0.3, s0}, {2.1, s0}, {2.4, base}},
            [&](double t, Spec& s)
            {
                // The ramps match the key times, 0 to 0.3 and 2.1 to 2.4, so the circling grows
                // and fades together with the arm movement.
                const double env = Ease(t / 0.3) * Ease((2.4 - t) / 0.3);
                const double a = TAU * (t - 0.3) / 0.45;
                // Both forearms get the same offset, not a mirrored one, so the hands stay
                // together as they circle. One turn takes 0.45 seconds, which makes four turns
                // between the keys at 0.3 and 2.1. The offset is added to a direction that Mix has
                // already brought to about unit length.
                for (int i = 0; i < 2; ++i)
                    s.arm[i].fore = s.arm[i].fore + V3(0.10 * std::cos(a) * env, 0.35 * std::sin(a) * env, 0);
                s.root = s.root + V3(0.015 * std::cos(a) * env, -0.012 * (1 + std::sin(a)) * env, 0);
                s.chest = s.chest + V3(-4 * env, 10 * std::cos(a) * env, 0);
                s.head = s.head + V3(0, -8 * std::cos(a) * env, 4 * std::sin(a) * env);
            }));
    }
    // 5: raise the roof: both arms up, pushing with the palms.
    {
        Spec up = base;
        for (int i = 0; i < 2; ++i)
        {
            const double k = Side(i);
            up.arm[i].up = V3(k * 0.85, 0.45, -0.10);
            up.arm[i].fore = V3(k * 0.55, 0.85, 0.0);
            up.arm[i].hand = V3(0, 0, -k * 60);
        }
        up.head = V3(10, 0, 0);
        Spec push = up;
        for (int i = 0; i < 2; ++i)
        {
            const double k = Side(i);
            push.arm[i].up = V3(k * 0.55, 0.80, -0.05);
            push.arm[i].fore = V3(k * 0.05, 1.0, 0.0);
        }
        push.root = V3(0, 0.012, 0);
        out.push_back(Keyed("raiseroof", {{0.0, base},
                                          {0.35, up},
                                          {0.6, push},
                                          {0.85, up},
                                          {1.1, push},
                                          {1.35, up},
                                          {1.6, push},
                                          {1.85, up},
                                          {2.4, base}}));
    }
    // 6: a friendly wave with the right hand.
    {
        Spec hi = base;
        hi.arm[1].up = V3(0.85, 0.35, -0.25);
        hi.arm[1].fore = V3(0.05, 1.0, -0.15);
        hi.head = V3(0, -6, -6);
        hi.chest = V3(0, 0, -3);
        out.push_back(Keyed("wave", {{0.0, base}, {0.35, hi}, {1.65, hi}, {2.0, base}},
                            [&](double t, Spec& s)
                            {
                                // The waving fades in from 0.3 to 0.45 and out from 1.55 to 1.7,
                                // around the two equal keys that hold the arm up.
                                const double env = Ease((t - 0.3) / 0.15) * Ease((1.7 - t) / 0.15);
                                const double w = std::sin(TAU * (t - 0.35) / 0.42);
                                s.arm[1].fore = s.arm[1].fore + V3(0.45 * w * env, 0, 0);
                                s.arm[1].hand = s.arm[1].hand + V3(0, 0, 20 * w * env);
                            }));
    }
    // 7: slapping the buzzer in front with the right hand.
    {
        Spec lift = base, hit = base;
        // The timing makes the slap: 0.45 seconds to lift, 0.17 to strike, then the hit is held
        // until 1.0 by repeating its key.
        lift.arm[1].up = V3(0.35, -0.15, -0.92);
        lift.arm[1].fore = V3(0.05, 0.55, -0.80);
        lift.chest = V3(4, -8, 0);
        lift.head = V3(0, -5, 0);
        hit.arm[1].up = V3(0.30, -0.60, -0.75);
        hit.arm[1].fore = V3(0.0, -0.45, -0.90);
        hit.chest = V3(-12, -10, 0);
        hit.spine = V3(-6, 0, 0);
        hit.root = V3(0, -0.015, 0);
        hit.head = V3(-4, -5, 0);
        out.push_back(Keyed("handslap", {{0.0, base}, {0.45, lift}, {0.62, hit}, {1.0, hit}, {1.8, base}}));
    }
    // 8: sobbing into both hands.
    {
        Spec s0 = HandsOnFace();
        out.push_back(Keyed("sob", {{0.0, base}, {0.45, s0}, {2.0, s0}, {2.4, base}},
                            [&](double t, Spec& s)
                            {
                                // The envelope is zero before 0.4 and after 2.0, so the sines
                                // below need not start or end at zero themselves.
                                const double env = Ease((t - 0.4) / 0.2) * Ease((2.0 - t) / 0.2);
                                const double w = std::sin(TAU * t / 0.32);
                                s.chest = s.chest + V3(-3 * w * env, 0, 0);
                                s.head = s.head + V3(0, 0, 4 * std::sin(TAU * t / 0.9) * env);
                                for (int i = 0; i < 2; ++i)
                                    s.arm[i].shrug = 6 * (0.5 + 0.5 * w) * env;
                            }));
    }
    // 9: annoyed: arms crossed, head shaking.
    {
        Spec s0 = ArmsCrossed();
        s0.head = V3(-6, 0, 0);
        s0.root = V3(0.01, 0, 0);
        s0.pelvis = V3(0, 0, -3);
        out.push_back(Keyed("annoyed", {{0.0, base}, {0.4, s0}, {1.6, s0}, {2.0, base}},
                            [&](double t, Spec& s)
                            {
                                // Shaking begins at the moment the arms are crossed and fades
                                // before they open; the sine counts from 0.4 so that it starts
                                // from the middle.
                                const double env = Ease((t - 0.4) / 0.15) * Ease((1.6 - t) / 0.15);
                                s.head = s.head + V3(0, 16 * std::sin(TAU * (t - 0.4) / 0.5) * env, 0);
                            }));
    }
    // 10: slapping the forehead.
    {
        Spec reach = base, slap = base;
        reach.arm[1].up = V3(0.55, 0.35, -0.75);
        reach.arm[1].fore = V3(-0.20, 0.80, -0.55);
        reach.head = V3(10, 0, 0);
        slap.arm[1].up = V3(0.25, 0.25, -0.95);
        slap.arm[1].fore = V3(-0.55, 0.85, 0.05);
        slap.arm[1].hand = V3(0, 0, 0);
        slap.head = V3(12, 0, 0);
        slap.chest = V3(6, 0, 0);
        // after keeps the hand at the forehead while the head drops from 12 to -16 degrees about
        // x, so the slap seems to push through.
        Spec after = slap;
        after.head = V3(-16, 0, 6);
        after.chest = V3(-6, 0, 0);
        after.arm[1].fore = V3(-0.50, 0.86, 0.05);
        out.push_back(
            Keyed("headslap", {{0.0, base}, {0.35, reach}, {0.5, slap}, {1.1, after}, {1.8, base}}));
    }
    // 11: clapping in front of the chest.
    {
        Spec open = HandsTogether(0.25);
        for (int i = 0; i < 2; ++i)
            open.arm[i].fore = V3(-Side(i) * 0.30, 0.35, -0.90);
        open.head = V3(2, 0, 0);
        out.push_back(Keyed("clap", {{0.0, base}, {0.3, open}, {1.7, open}, {2.0, base}},
                            [&](double t, Spec& s)
                            {
                                const double env = Ease((t - 0.3) / 0.1) * Ease((1.7 - t) / 0.1);
                                // c is 1 with the hands apart and 0 when they meet. A clap takes
                                // 0.28 seconds, so the 1.4 seconds between the keys hold exactly
                                // five and end with the hands apart again.
                                const double c = 0.5 + 0.5 * std::cos(TAU * (t - 0.3) / 0.28);
                                for (int i = 0; i < 2; ++i)
                                    s.arm[i].fore = s.arm[i].fore + V3(-Side(i) * 0.55 * (1 - c) * env, 0,
                                                                       0.25 * (1 - c) * env);
                                s.root = s.root + V3(0, -0.006 * (1 - c) * env, 0);
                            }));
    }
    // 12: turning to look at the board and back.
    {
        Spec look = base;
        // The turns add up along the spine: 10, 12, 14 and 14 degrees bring the head round by
        // about 50 without a sharp twist at one joint.
        look.pelvis = V3(0, 10, 0);
        look.spine = V3(0, 12, 0);
        look.chest = V3(0, 14, 0);
        look.head = V3(6, 14, 0);
        look.arm[1].up = V3(0.30, -0.9, -0.25);
        out.push_back(Keyed("board2wheel", {{0.0, base}, {0.5, look}, {1.4, look}, {2.0, base}}));
    }
    // 13: hands folded in front, rocking gently.
    out.push_back(Sample("idle_random_handonhand", 3.6, true,
                         [&](double t)
                         {
                             Spec hold = HandsTogether(-0.45);
                             // As in the other idles with a held pose, the ramp starts and ends at
                             // zero and the sines below complete whole periods in 3.6 seconds, so
                             // the loop closes.
                             const double env = Ease(std::min(t, 3.6 - t) / 0.6);
                             Spec s = Mix(base, hold, env);
                             const double b = std::sin(TAU * t / 3.6);
                             s.root = s.root + V3(0.008 * b, 0, 0);
                             s.head = s.head + V3(2 * std::sin(TAU * 2 * t / 3.6), -6 * b, 3 * b);
                             return s;
                         }));
    // 14: scratching the head with the right hand.
    out.push_back(Sample("idle_random_movehand", 3.6, true,
                         [&](double t)
                         {
                             Spec scratch = base;
                             scratch.arm[1].up = V3(0.75, 0.35, -0.45);
                             scratch.arm[1].fore = V3(-0.40, 0.90, 0.10);
                             scratch.head = V3(4, -8, -10);
                             const double env = Ease(std::min(t, 3.6 - t) / 0.8);
                             Spec s = Mix(base, scratch, env);
                             // 3.6 seconds are not a whole number of 0.35 second strokes. The
                             // envelope has to scale this term, or the hand would jump where the
                             // loop restarts.
                             s.arm[1].hand = s.arm[1].hand + V3(0, 0, 25 * std::sin(TAU * t / 0.35) * env);
                             return s;
                         }));
    return out;
}

} // namespace chargen
