"""drillcalc: the deep-hole drilling calculation for Python scripts and
notebooks, on the program's own shared library (libdrillcalc.so.1) and its
catalog.

>>> import drillcalc
>>> r = drillcalc.calculate(speed=1000, diameter=20, outer_angle=30, inner_angle=20,
...                         offset=5, rake=0, pressure=50, feed=0.01)
>>> r.Temp
920.8516
>>> rows = drillcalc.study(speed=[800, 1000], diameter=20, outer_angle=30, inner_angle=20,
...                        offset=5, rake=0, pressure=50, feed="0.005:0.03:0.005")
>>> len(rows)
12

``calculate`` computes one point, ``calculate_many`` a table of points on
threads of their own, ``study`` runs the study command (grids, limits, best
points, tolerance boxes, spreads) into a pandas DataFrame, ``chart`` and
``map`` draw its pictures, and ``drillcalc.dask.study`` spreads a study over
a Dask cluster.  ``__version__`` is the library's release and
``arithmetic`` the arithmetic it computes with.
"""
from __future__ import annotations

from ._library import library
from ._many import calculate_many
from ._pictures import Picture, chart, map
from ._point import CalculationFault, Result, calculate
from ._study import StudyError, StudyMessage, study

__all__ = ["CalculationFault", "Picture", "Result", "StudyError", "StudyMessage", "arithmetic", "calculate", "calculate_many",
           "chart", "map", "study", "__version__"]


# The release and the arithmetic are the library's own.
__version__: str = library.drillcalc_version().decode()
arithmetic: str = library.drillcalc_arithmetic().decode()
