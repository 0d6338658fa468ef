-- A store at schema version 0x10200: only oldid is missing.
CREATE TABLE contactValues (localId integer, valueName integer, scope integer, value text);
CREATE TABLE tags (localId integer, visibility integer, deleteAfterLogout integer, systemTag integer, tag text NOT NULL COLLATE NOCASE, lowerTag NOT NULL);
CREATE TABLE communicationChannels (localId integer NOT NULL, status integer NOT NULL, type integer NOT NULL, id text COLLATE NOCASE, isDefault integer DEFAULT 0, role integer DEFAULT 30032, scope integer DEFAULT 0, account text NOT NULL, remove integer, statusText text, ctype integer DEFAULT 0, flags integer DEFAULT 0);
INSERT INTO contactValues VALUES (1, 832, 0, '4711');
INSERT INTO contactValues VALUES (2, 934, 0, 'abc123');
INSERT INTO communicationChannels VALUES (2, 1, 10, '815', 1, 30032, 0, '4711', NULL, '', 0, 0);
PRAGMA user_version = 66048;
