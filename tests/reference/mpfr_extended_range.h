// MPFR's exponent range narrowed to the x87 extended format's for the life of a check: with
// 64 bits of precision and mpfr_subnormalize, MPFR then rounds exactly as the format does.
#pragma once

#include <mpfr.h>

class ExtendedRange {
public:
    ExtendedRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(-16444);  // least subnormal 2^-16445 = 0.1b x 2^-16444
        mpfr_set_emax(16384);   // largest value just below 2^16384
    }
    ~ExtendedRange() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    ExtendedRange(const ExtendedRange&) = delete;
    ExtendedRange& operator=(const ExtendedRange&) = delete;

private:
    mpfr_exp_t emin_, emax_;
};
