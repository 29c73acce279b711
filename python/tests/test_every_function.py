"""Every function of the module takes its arguments through one path.

The module's functions are found by introspection, their parameters from
their signatures, so a function added later meets the same checks: each
parameter refuses what is not of its kind with TypeError naming it, a real
number beyond the range of a float raises OverflowError, a count beyond its
bound raises ValueError, and a flag is True or False only. A parameter this
table does not know fails the test until its kind is added below.
"""
import inspect

import numpy as np
import pytest

import fdravel

# The kind of every parameter and a good value for it, per function where
# two functions use one name differently.
KINDS = {
    "eos": ("equation", "kn"),
    "T": ("reals", 1.0),
    "rho": ("reals", 0.5),
    "p": ("reals", 0.1),
    "rc": ("reals", 2.5),
    "points": ("count", 10),
    "exact": ("flag", False),
    "substance": ("text", None),
    "epsilon_k": ("real", None),
    "sigma": ("real", None),
    "molar_mass": ("real", None),
    "data": ("path", None),
    "potential": ("text", "lj-full"),
    "name": ("text", "kn"),
    "model": ("text", None),
}
OVERRIDES = {
    ("validate", "points"): ("flag", False),
    ("validate", "eos"): ("equations", "kn"),
    ("melting", "T"): ("reals", 1.0),
    ("state_point", "T"): ("field", 1.2),
    ("state_point", "rho"): ("field", 0.7),
    ("state_point_values", "T"): ("field", 1.2),
    ("state_point_values", "rho"): ("field", 0.7),
}

NOT_REAL = [None, "1.0", b"1.0", True, np.bool_(True), 1.0 + 0j, np.complex128(1.0), np.datetime64("2020-01-01"),
            np.timedelta64(1, "D"), np.array([1.0, None], dtype=object), np.array([1.0 + 0j]),
            np.array([True, False]), ["1.0", "2.0"], [1.0, None]]
NOT_A_NUMBER = [v for v in NOT_REAL if v is not None] + [np.array([1.0, 2.0]), [1.0]]
NOT_A_FLAG = [None, 0, 1, 0.5, "True", np.array(True), np.array([True])]
NOT_A_COUNT = [None, 10.0, "10", True, np.float64(10), np.array(10), [10]]
NOT_TEXT = [1, 1.5, b"kn", ["kn"]]


def functions():
    return sorted((name, f) for name, f in vars(fdravel).items()
                  if callable(f) and not name.startswith("_") and not inspect.isclass(f))


def kind_of(function, parameter):
    key = (function, parameter)
    if key in OVERRIDES:
        return OVERRIDES[key]
    assert parameter in KINDS, f"{function}({parameter}=...): add the parameter's kind to KINDS"
    return KINDS[parameter]


def cases():
    """(function name, parameter, bad value, expected exception) for every
    parameter of every function."""
    for name, f in functions():
        signature = inspect.signature(f)  # raises where a function has no signature
        for parameter in signature.parameters:
            kind, _ = kind_of(name, parameter)
            bad = {"reals": NOT_REAL, "real": NOT_A_NUMBER, "flag": NOT_A_FLAG, "count": NOT_A_COUNT,
                   "equation": NOT_TEXT, "equations": NOT_TEXT, "text": NOT_TEXT, "path": [1, b"x.csv"],
                   "field": [v for v in NOT_REAL if not isinstance(v, str)]}[kind]
            for value in bad:
                yield pytest.param(name, parameter, value, id=f"{name}-{parameter}-{value!r}"[:80])


def call(function, /, **changed):
    f = getattr(fdravel, function)
    arguments = {}
    for parameter, p in inspect.signature(f).parameters.items():
        _, good = kind_of(function, parameter)
        if p.default is inspect.Parameter.empty or parameter in changed:
            arguments[parameter] = changed.get(parameter, good)
    return f(**arguments)


def test_every_function_has_a_signature_and_runs_with_good_arguments():
    assert len(functions()) >= 13
    for name, _ in functions():
        call(name)


@pytest.mark.parametrize("name,parameter,value", cases())
def test_a_value_of_the_wrong_kind_raises_type_error_naming_the_parameter(name, parameter, value):
    with pytest.raises(TypeError, match=rf"^{parameter} must be"):
        call(name, **{parameter: value})


@pytest.mark.parametrize("name", [n for n, _ in functions()])
def test_an_int_beyond_the_double_range_raises_overflow_error(name):
    for parameter in inspect.signature(getattr(fdravel, name)).parameters:
        if kind_of(name, parameter)[0] in ("reals", "real", "field"):
            with pytest.raises(OverflowError, match=rf"^{parameter} is an int too large"):
                call(name, **{parameter: 10**400})


def test_unknown_and_missing_and_doubled_arguments_raise_type_error_as_python_does():
    with pytest.raises(TypeError, match=r"unexpected keyword argument 'temperature'"):
        fdravel.props("kn", 1.0, 0.5, temperature=1.0)
    with pytest.raises(TypeError, match=r"missing required argument 'rho'"):
        fdravel.props("kn", 1.0)
    with pytest.raises(TypeError, match=r"multiple values for argument 'T'"):
        fdravel.props("kn", 1.0, 0.5, T=1.0)
    with pytest.raises(TypeError, match=r"takes at most 3 positional arguments"):
        fdravel.props("kn", 1.0, 0.5, 0.5)
    with pytest.raises(TypeError, match=r"takes at most 2 positional arguments"):
        fdravel.saturation("kn", 1.0, True)  # exact is keyword-only


def test_keywords_and_positions_give_the_same_result():
    assert fdravel.props(eos="kn", T=1.0, rho=0.5) == fdravel.props("kn", 1.0, 0.5)
    assert fdravel.coexistence("kn", 5)["T"].tolist() == fdravel.coexistence("kn", points=5)["T"].tolist()


@pytest.mark.parametrize("exact", [None, 0, 1, 0.5, "yes"])
def test_exact_is_a_bool_only(exact):
    for f in (lambda: fdravel.saturation("kn", 1.0, exact=exact), lambda: fdravel.critical("kn", exact=exact),
              lambda: fdravel.density("kn", 1.0, 0.1, exact=exact), lambda: fdravel.coexistence("kn", 5, exact=exact)):
        with pytest.raises(TypeError, match=r"^exact must be True or False"):
            f()
    # NumPy's bool is a bool.
    assert fdravel.saturation("kn", 1.0, exact=np.bool_(False)) == fdravel.saturation("kn", 1.0)


def test_coexistence_has_ljstates_cap():
    # ljstate coexistence --points takes 2 to 10000; so does Python, before
    # anything is computed.
    for points in (1, 10_001, 2 * 10**7, 10**400):
        with pytest.raises(ValueError, match=r"^points = .* is not a whole number from 2 to 10000$"):
            fdravel.coexistence("kn", points)
    assert len(fdravel.coexistence("kn", 2)["T"]) == 2
