"""One result type per call: numbers give Python numbers, arrays (0-d ones
too) give NumPy arrays in every entry; a masked array's mask is honoured."""
import numpy as np
import pytest

import fdravel

# Each pointwise function with numbers for its arguments.
CALLS = {
    "props": (lambda *x: fdravel.props("kn", *x), (1.0, 0.8)),
    "standing": (lambda *x: fdravel.standing("kn", *x), (1.0, 0.3)),
    "saturation": (lambda *x: fdravel.saturation("kn", *x), (1.0,)),
    "density": (lambda *x: fdravel.density("kn", *x), (1.0, 0.1)),
    "melting": (lambda *x: fdravel.melting(*x), (1.0,)),
    "lrc": (lambda *x: fdravel.lrc(*x), (2.5, 0.8)),
}


@pytest.mark.parametrize("name", CALLS)
def test_numbers_give_python_numbers(name):
    f, x = CALLS[name]
    for value in f(*x).values():
        assert type(value) in (float, str, bool), (name, type(value))


@pytest.mark.parametrize("name", CALLS)
def test_zero_dimensional_arrays_give_zero_dimensional_arrays_in_every_entry(name):
    f, x = CALLS[name]
    got = f(*(np.array(v) for v in x))
    single = f(*x)
    for key, value in got.items():
        assert isinstance(value, np.ndarray) and value.shape == (), (name, key, type(value))
        assert value.item() == single[key], (name, key)
    # A 0-d array with a number: still arrays.
    mixed = f(np.array(x[0]), *x[1:])
    assert all(isinstance(v, np.ndarray) for v in mixed.values()), name


@pytest.mark.parametrize("name", CALLS)
def test_a_masked_argument_masks_every_result_and_its_masked_points_are_not_computed(name):
    f, x = CALLS[name]
    # The masked element is one the function refuses: computed, it would
    # raise (numbers) or give NaN.
    first = np.ma.array([x[0], -1.0], mask=[False, True])
    got = f(first, *x[1:])
    single = f(*x)
    for key, value in got.items():
        assert isinstance(value, np.ma.MaskedArray), (name, key, type(value))
        assert value.mask.tolist() == [False, True], (name, key)
        assert value[0] == single[key], (name, key)
    # Masks of several arguments combine; an unmasked masked array gives
    # masked arrays with nothing masked.
    if len(x) == 2:
        second = np.ma.array([x[1], x[1]], mask=[True, False])
        both = f(first, second)
        assert all(v.mask.tolist() == [True, True] for v in both.values()), name
        plain = f(np.ma.array([x[0]]), x[1])
        assert all(isinstance(v, np.ma.MaskedArray) and not v.mask.any() for v in plain.values()), name


def test_arrays_keep_their_shapes_and_nan_marks_points_without_value():
    got = fdravel.standing("kn", np.array([[1.0], [2.0]]), np.array([0.3, -1.0, 0.5]))
    assert got["phase"].shape == got["stability"].shape == got["in_range"].shape == (2, 3)
    assert got["phase"][0, 1] == "" and not got["in_range"][0, 1]
    melt = fdravel.melting(np.array([0.5, 1.0]))
    assert np.isnan(melt["p_melt"][0]) and not np.isnan(melt["p_melt"][1])
