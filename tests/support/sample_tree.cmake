# Generates the sample data tree once for a CTest run (the fixture that the cases needing it
# require). It is made in a fresh folder beside OUT and renamed into place, and the stamp file
# OUT.stamp is written last, so that a run cut short never leaves a partial tree that looks
# whole: without the stamp, the tests generate a tree of their own.
#   cmake -DPYTHON=python3 -DGENERATOR=generate.py -DOUT=folder -P sample_tree.cmake
file(REMOVE "${OUT}.stamp")
file(REMOVE_RECURSE "${OUT}.new")
execute_process(COMMAND "${PYTHON}" -B "${GENERATOR}" "${OUT}.new" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the sample data generator failed (${result})")
endif()
file(REMOVE_RECURSE "${OUT}")
file(RENAME "${OUT}.new" "${OUT}")
file(WRITE "${OUT}.stamp" "")
