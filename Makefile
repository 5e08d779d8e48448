# The two commands that do all the set-up: `make run` and `make test`.
.PHONY: run test deps build release bench fuzz format tidy clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release

SAMPLES := $(CURDIR)/resources/samples

run: release
	@build/release/bin/kenvar --version
	@build/release/bin/kenvar --help
	@echo
	@echo "== target-file scan of the sample cylinder targets on the simulated CMM"
	@mkdir -p build/run
	@build/release/bin/kenvar scan target --targets "$(SAMPLES)/cylinder_targets.trg" \
	  --output "$(CURDIR)/build/run/cylinder_scan.csv" --tol 0.05,-0.05
	@echo "(scan data in build/run/cylinder_scan.csv)"

test: build
	@ctest --preset dev

bench: release
	@for b in build/release/bin/bench_*; do echo "== $$b"; $$b; done

# Every fuzz target for FUZZ_SECONDS (or FUZZ_RUNS executions, whichever comes
# first), each with its corpus under build/fuzz/corpus and its seeds from
# tests/data (tests/data/fuzz/<target>, or the point files); the findings of a
# run are left in build/fuzz/findings.
FUZZ_SECONDS ?= 180
FUZZ_RUNS ?= -1

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@mkdir -p build/fuzz/findings
	@failed=; for program in build/fuzz/bin/fuzz_*; do \
	  name=$${program##*/fuzz_}; seeds=tests/data/fuzz/$$name; \
	  [ -d $$seeds ] || seeds=tests/data/pointfiles; \
	  mkdir -p build/fuzz/corpus/$$name; \
	  echo "== $$name for $(FUZZ_SECONDS) s (seeds: $$seeds)"; \
	  $$program -max_total_time=$(FUZZ_SECONDS) -runs=$(FUZZ_RUNS) -timeout=30 -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/findings/$$name- \
	    build/fuzz/corpus/$$name $$seeds 2>build/fuzz/findings/$$name.log \
	    || failed="$$failed $$name"; \
	  grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' build/fuzz/findings/$$name.log; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzz findings in:$$failed (build/fuzz/findings)"; exit 1; fi

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

tidy: build
	@git ls-files 'src/*.cpp' 'sim/*.cpp' 'ippserver/*.cpp' 'ippclient/*.cpp' 'apps/*.cpp' | xargs clang-tidy -p build/dev --quiet

clean:
	@rm -rf build
