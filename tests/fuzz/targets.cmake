# The fuzz targets, one fuzz_<name>.cpp each (the main build runs each as a
# test too).
set(korvel_fuzz_targets
  fuzz_association
  fuzz_projectlines
  fuzz_textfile
  fuzz_textsearch
  fuzz_titles)
