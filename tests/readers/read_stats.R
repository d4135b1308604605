# Prints what R's haven reads from an SPSS (.sav) or Stata (.dta) file, one
# fact a line, tab-separated, for the tests to compare with what was
# written: "column NAME CLASS", "label NAME TEXT", "labels NAME 1=a;2=b",
# and "cell ROW NAME VALUE" with NA for a missing value and numbers as %.15g.
# Usage: Rscript read_stats.R FILE
suppressPackageStartupMessages(library(haven))
file <- commandArgs(trailingOnly = TRUE)[1]
data <- if (grepl("\\.dta$", file)) read_dta(file) else read_sav(file)
shown <- function(x) gsub("\t", "\\t", gsub("\n", "\\n", gsub("\\", "\\\\", x, fixed = TRUE), fixed = TRUE), fixed = TRUE)
out <- character()
for (name in names(data)) {
  x <- data[[name]]
  out <- c(out, paste("column", name, class(x)[1], sep = "\t"))
  label <- attr(x, "label")
  if (!is.null(label)) out <- c(out, paste("label", name, shown(label), sep = "\t"))
  labels <- attr(x, "labels")
  if (!is.null(labels)) {
    out <- c(out, paste("labels", name, shown(paste0(sprintf("%.15g", unclass(labels)), "=", names(labels), collapse = ";")), sep = "\t"))
  }
  values <- if (is.character(x)) shown(x) else ifelse(is.na(x), "NA", sprintf("%.15g", unclass(x)))
  out <- c(out, paste("cell", seq_along(values), name, values, sep = "\t"))
}
writeLines(enc2utf8(out), useBytes = TRUE)
