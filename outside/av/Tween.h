#pragma once
// EvaluateFunction: how far an envelope has gone from one key towards the next.
namespace OrvelAV {

// The factor at normalised time x (0 at the earlier key, 1 at the later) for the earlier key's
// tween type: 0 jumps to the later value at once (1 everywhere), 1 holds the earlier value until
// the later key (0 everywhere), 2 and any other type move linearly (x).
double EvaluateFunction(int tweenType, double x);

} // namespace OrvelAV
