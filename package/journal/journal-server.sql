-- The teacher's journal on the school's PostgreSQL server: the attempts of every student
-- at the course's self-tests, and their answers, as the shells send them.
--
-- Run once, as the database's owner, in the database the shells name:
--     psql -d ulix -f /usr/share/ulix/journal-server.sql
-- It makes two roles without login. Each student's database role (on a terminal server
-- the student's own login, with peer authentication) is a member of ulix_student; the
-- teacher's is a member of ulix_teacher:
--     CREATE ROLE ivanova LOGIN IN ROLE ulix_student;
--     CREATE ROLE teacher LOGIN IN ROLE ulix_teacher;
--
-- A student adds attempts and answers of their own, reads only their own and cannot change
-- an attempt once it has ended; a teacher reads all. The rules hold in the database itself
-- (row-level security), whatever program connects.

SET client_min_messages = warning;
BEGIN;

DO $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'ulix_student') THEN CREATE ROLE ulix_student NOLOGIN; END IF;
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'ulix_teacher') THEN CREATE ROLE ulix_teacher NOLOGIN; END IF;
END
$$;

CREATE SCHEMA IF NOT EXISTS ulix;
REVOKE ALL ON SCHEMA ulix FROM PUBLIC;
GRANT USAGE ON SCHEMA ulix TO ulix_student, ulix_teacher;

-- The schema's version, as the shells check it.
CREATE TABLE IF NOT EXISTS ulix.schema_version (version integer NOT NULL);
INSERT INTO ulix.schema_version SELECT 1 WHERE NOT EXISTS (SELECT FROM ulix.schema_version);

CREATE TABLE IF NOT EXISTS ulix.attempts (
  id uuid PRIMARY KEY,
  owner name NOT NULL DEFAULT session_user,
  course text NOT NULL CHECK (length(course) <= 4096),
  part text NOT NULL CHECK (length(part) <= 200),
  learner_id text NOT NULL CHECK (length(learner_id) <= 255),
  learner_name text NOT NULL CHECK (length(learner_name) <= 255),
  learner_group text NOT NULL CHECK (length(learner_group) <= 64),
  started_at timestamptz NOT NULL,
  ended_at timestamptz,
  completion text NOT NULL CHECK (completion IN ('completed', 'incomplete', 'not attempted', 'unknown')),
  success text NOT NULL CHECK (success IN ('passed', 'failed', 'unknown')),
  lesson_status text NOT NULL CHECK (length(lesson_status) <= 16),
  score_raw double precision,
  score_min double precision,
  score_max double precision,
  score_scaled double precision CHECK (score_scaled BETWEEN -1 AND 1),
  session_seconds double precision NOT NULL DEFAULT 0,
  received_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS attempts_by_learner ON ulix.attempts (learner_group, learner_name, started_at);

CREATE TABLE IF NOT EXISTS ulix.answers (
  attempt_id uuid NOT NULL REFERENCES ulix.attempts (id),
  position integer NOT NULL CHECK (position BETWEEN 0 AND 249),
  interaction_id text NOT NULL CHECK (length(interaction_id) <= 4000),
  kind text CHECK (length(kind) <= 16),
  description text CHECK (length(description) <= 300),
  response text CHECK (length(response) <= 4000),
  correct_responses text CHECK (length(correct_responses) <= 41000),
  result text CHECK (length(result) <= 32),
  latency text CHECK (length(latency) <= 64),
  weighting text CHECK (length(weighting) <= 40),
  page_time text CHECK (length(page_time) <= 64),
  answered_at timestamptz NOT NULL,
  PRIMARY KEY (attempt_id, position)
);

ALTER TABLE ulix.attempts ENABLE ROW LEVEL SECURITY;
ALTER TABLE ulix.answers ENABLE ROW LEVEL SECURITY;

-- Whether the attempt is the connected student's own and still going on. A function that
-- runs with its owner's rights, so that the answers' rules can look at the attempt itself.
CREATE OR REPLACE FUNCTION ulix.is_own_open_attempt(attempt uuid) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = ulix, pg_temp
  AS $$ SELECT EXISTS (SELECT FROM ulix.attempts WHERE id = attempt AND owner = session_user AND ended_at IS NULL) $$;
CREATE OR REPLACE FUNCTION ulix.is_own_attempt(attempt uuid) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = ulix, pg_temp
  AS $$ SELECT EXISTS (SELECT FROM ulix.attempts WHERE id = attempt AND owner = session_user) $$;
REVOKE ALL ON FUNCTION ulix.is_own_open_attempt(uuid), ulix.is_own_attempt(uuid) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION ulix.is_own_open_attempt(uuid), ulix.is_own_attempt(uuid) TO ulix_student;

DROP POLICY IF EXISTS student_reads ON ulix.attempts;
DROP POLICY IF EXISTS student_adds ON ulix.attempts;
DROP POLICY IF EXISTS student_goes_on ON ulix.attempts;
DROP POLICY IF EXISTS teacher_reads ON ulix.attempts;
CREATE POLICY student_reads ON ulix.attempts FOR SELECT TO ulix_student USING (owner = session_user);
-- An attempt of their own: the learner is the connected role, or on a lab's shared account
-- one of the students who named themselves there ("lab/9Б/Иванова Мария").
CREATE POLICY student_adds ON ulix.attempts FOR INSERT TO ulix_student
  WITH CHECK (owner = session_user AND (learner_id = session_user::text OR starts_with(learner_id, session_user::text || '/')));
CREATE POLICY student_goes_on ON ulix.attempts FOR UPDATE TO ulix_student
  USING (owner = session_user AND ended_at IS NULL) WITH CHECK (owner = session_user);
CREATE POLICY teacher_reads ON ulix.attempts FOR SELECT TO ulix_teacher USING (true);

DROP POLICY IF EXISTS student_reads ON ulix.answers;
DROP POLICY IF EXISTS student_adds ON ulix.answers;
DROP POLICY IF EXISTS student_goes_on ON ulix.answers;
DROP POLICY IF EXISTS teacher_reads ON ulix.answers;
CREATE POLICY student_reads ON ulix.answers FOR SELECT TO ulix_student USING (ulix.is_own_attempt(attempt_id));
CREATE POLICY student_adds ON ulix.answers FOR INSERT TO ulix_student WITH CHECK (ulix.is_own_open_attempt(attempt_id));
CREATE POLICY student_goes_on ON ulix.answers FOR UPDATE TO ulix_student
  USING (ulix.is_own_open_attempt(attempt_id)) WITH CHECK (ulix.is_own_open_attempt(attempt_id));
CREATE POLICY teacher_reads ON ulix.answers FOR SELECT TO ulix_teacher USING (true);

-- The owner and the receipt are the server's: a student's shell sets neither.
REVOKE ALL ON ulix.attempts, ulix.answers, ulix.schema_version FROM PUBLIC;
GRANT SELECT ON ulix.schema_version TO ulix_student, ulix_teacher;
GRANT SELECT, INSERT (id, course, part, learner_id, learner_name, learner_group, started_at, ended_at, completion, success,
                      lesson_status, score_raw, score_min, score_max, score_scaled, session_seconds),
      UPDATE (ended_at, completion, success, lesson_status, score_raw, score_min, score_max, score_scaled, session_seconds)
  ON ulix.attempts TO ulix_student;
GRANT SELECT, INSERT, UPDATE (kind, description, response, correct_responses, result, latency, weighting, page_time)
  ON ulix.answers TO ulix_student;
GRANT SELECT ON ulix.attempts, ulix.answers TO ulix_teacher;

COMMIT;
